/*
 * Plays small GIF files through TGIFImage and checks the frames, delays, loops and pixels that
 * come out. A GifPicture describes the file, encodeGif turns it into bytes with imageData packing
 * each frame, and the fixture's write stores them under one temporary name. place points a picture
 * at that name, so the file must be written before Create. The pictures sit on the shared blue
 * form, and blue is therefore what shows through wherever nothing is drawn.
 */
#include "ui/animated_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ui/tests/backdrop_fixture.h"

namespace quib::ui {
namespace {

using testing::Pixels;
using testing::TestForm;
using testing::pumpMessagesFor;

// A GIF with a four-colour palette, written byte by byte.
struct GifPicture {
    int width = 8;
    int height = 8;
    COLORREF palette[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // Each frame needs width * height entries from 0 to 3; a 4 or 5 would be packed as the clear
    // or end code.
    std::vector<std::vector<std::uint8_t>> frames;  // palette indices, row by row
    // One entry for each frame, since encodeGif reads both lists with the same index.
    std::vector<int> delaysHundredths;
    std::optional<int> loopCount;  // none: no looping extension in the file
    int transparentIndex = -1;
};

// GIF numbers are stored low byte first: 300, or 0x012C, becomes 2C 01.
void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// LZW data that never grows its code table: a clear code before every two pixels
// keeps every code three bits wide.
std::string imageData(const std::vector<std::uint8_t>& pixels) {
    // Codes 0 to 3 are the colours themselves, so clear and end take the next two numbers. A
    // decoder adds only entry 6 between two clears, and the codes would not widen to four bits
    // until 7 was taken.
    constexpr int Clear = 4, End = 5, CodeBits = 3;
    std::string packed;
    std::uint32_t accumulator = 0;
    int bits = 0;
    auto put = [&](int code) {
        // Codes fill each byte from its lowest bit. Clear, 1, 1 gives 4 + (1 << 3) + (1 << 6) =
        // 0x4C, with one zero bit left over for the next byte.
        accumulator |= static_cast<std::uint32_t>(code) << bits;
        bits += CodeBits;
        while (bits >= 8) {
            packed += static_cast<char>(accumulator & 0xFF);
            accumulator >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0) put(Clear);
        put(pixels[i]);
    }
    put(End);
    // Writes the last, partly filled byte, or the end code could be lost. An 8 by 8 frame takes 64
    // pixels, 32 clears and one end, 97 codes or 291 bits: 36 full bytes and 3 bits in a 37th.
    if (bits > 0) packed += static_cast<char>(accumulator & 0xFF);

    std::string out(1, '\x02');  // minimum code size
    // The length in front of each block is a single byte, hence at most 255 bytes at a time; the
    // block of length zero after the loop ends the data.
    for (size_t at = 0; at < packed.size(); at += 255) {
        const std::string block = packed.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    return out;
}

std::string encodeGif(const GifPicture& gif) {
    std::string out = "GIF89a";
    put16(out, gif.width);
    put16(out, gif.height);
    out += "\x91";  // global palette of four colours
    // Built with a count because a string literal would end at its first zero byte.
    out += std::string(2, '\0');
    for (COLORREF colour : gif.palette) {
        out += static_cast<char>(GetRValue(colour));
        out += static_cast<char>(GetGValue(colour));
        out += static_cast<char>(GetBValue(colour));
    }
    if (gif.loopCount) {
        // This literal holds no zero byte and is appended whole; the terminating zero has to
        // follow as a character of its own. A count of 0 means endless play.
        out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
        put16(out, *gif.loopCount);
        out += '\0';
    }
    for (size_t frame = 0; frame < gif.frames.size(); ++frame) {
        out += "\x21\xF9\x04";
        out += static_cast<char>(0x04 | (gif.transparentIndex >= 0 ? 1 : 0));  // keep the frame, transparency
        put16(out, gif.delaysHundredths[frame]);
        // The block has a fixed size of four bytes, so an index is written even without
        // transparency; the cleared flag bit makes readers ignore it.
        out += static_cast<char>(gif.transparentIndex >= 0 ? gif.transparentIndex : 0);
        out += '\0';
        out += '\x2C';
        // The frame starts at 0,0 and has the full size, so it covers the whole picture.
        put16(out, 0);
        put16(out, 0);
        put16(out, gif.width);
        put16(out, gif.height);
        out += '\0';
        out += imageData(gif.frames[frame]);
    }
    out += '\x3B';
    return out;
}

std::vector<std::uint8_t> solid(const GifPicture& gif, std::uint8_t index) {
    return std::vector<std::uint8_t>(static_cast<size_t>(gif.width) * gif.height, index);
}

// Solid red, green and blue frames, in that order; delays must hold three entries.
GifPicture threeFrames(std::vector<int> delays, std::optional<int> loopCount) {
    GifPicture gif;
    for (std::uint8_t index : {1, 2, 3}) gif.frames.push_back(solid(gif, index));
    gif.delaysHundredths = std::move(delays);
    gif.loopCount = loopCount;
    return gif;
}

class AnimatedPictureTest : public ::testing::Test {
protected:
    TestForm& form = testing::testForm(RGB(0, 0, 255));
    // The process id keeps test programs running side by side from overwriting each other's file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quib_picture_" + std::to_string(GetCurrentProcessId()) + ".gif");

    // Runs after the test body, when its local pictures are gone. Removing a file that was never
    // written is no error, as in the missing file test.
    void TearDown() override { std::filesystem::remove(file); }

    void write(const GifPicture& gif) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a picture opens it. Binary mode keeps bytes of value 10 from being expanded to two.
        std::ofstream(file, std::ios::binary) << encodeGif(gif);
    }

    void place(TGIFImage& picture, int width = 32, int height = 32) {
        picture.Left = 10;
        picture.Top = 10;
        picture.Width = width;
        picture.Height = height;
        picture.FileName = file.wstring();
    }
};

TEST_F(AnimatedPictureTest, ReadsFramesDelaysAndLoopCountOfTheFile) {
    struct Case {
        std::optional<int> loopInFile;
        int loopCount;
    };
    // Delays change from hundredths of a second to milliseconds, 7 to 70. A file without the
    // looping extension counts as one play, unlike a stored 0.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{std::nullopt, 1}}) {
        write(threeFrames({7, 12, 25}, c.loopInFile));
        TGIFImage picture;
        place(picture);
        picture.Create(form.hwnd);
        EXPECT_EQ(picture.frameCount(), 3);
        EXPECT_EQ(picture.frameDelays(), (std::vector<int>{70, 120, 250}));
        EXPECT_EQ(picture.loopCount(), c.loopCount);
        EXPECT_TRUE(picture.isAnimating());
        EXPECT_EQ(picture.currentFrame(), 0);
    }
}

TEST_F(AnimatedPictureTest, PlaysAsOftenAsTheLoopModeAndTheFileSay) {
    struct Case {
        TGIFImage::LoopMode mode;
        int loopInFile;
        bool stillAnimating;
        int wraps;  // returns from the last frame to the first; -1: at least two
    };
    // PlayOnce wins over the endless loop in the file. A count of 2 means two passes in all, so
    // one return to the first frame and a stop on the last, index 2.
    const Case cases[] = {
        {TGIFImage::LoopMode::PlayOnce, 0, false, 0},
        {TGIFImage::LoopMode::AsFile, 2, false, 1},
        {TGIFImage::LoopMode::AsFile, 0, true, -1},
    };
    for (const Case& c : cases) {
        write(threeFrames({5, 5, 5}, c.loopInFile));
        TGIFImage picture;
        place(picture);
        picture.Loop = c.mode;
        picture.Create(form.hwnd);
        int wraps = 0;
        int shown = picture.currentFrame();
        // A round takes 3 * 50 ms, so 1200 ms has room for about eight, and expecting two leaves
        // slack for a slow machine. The unsigned difference stays right when the tick counter
        // wraps.
        for (DWORD start = GetTickCount(); GetTickCount() - start < 1200;) {
            pumpMessagesFor(5);
            // A smaller index than last time means a wrap. Polling every 5 ms is well below the 50
            // ms a frame lasts, so the last frame is not skipped over.
            if (picture.currentFrame() < shown) ++wraps;
            shown = picture.currentFrame();
        }
        EXPECT_EQ(picture.isAnimating(), c.stillAnimating) << c.loopInFile;
        if (c.wraps >= 0) {
            EXPECT_EQ(wraps, c.wraps) << c.loopInFile;
            EXPECT_EQ(picture.currentFrame(), 2) << c.loopInFile;
        } else {
            EXPECT_GE(wraps, 2);
        }
    }
}

TEST_F(AnimatedPictureTest, DrawsTransparentStretchedOrAtItsOwnSize) {
    GifPicture gif;
    std::vector<std::uint8_t> halves = solid(gif, 1);  // red left half, transparent right half
    for (int y = 0; y < gif.height; ++y) {
        for (int x = gif.width / 2; x < gif.width; ++x) halves[static_cast<size_t>(y) * gif.width + x] = 0;
    }
    gif.frames = {halves};
    gif.delaysHundredths = {0};
    gif.transparentIndex = 0;
    write(gif);

    struct Case {
        bool transparent;
        bool stretch;
        POINT probe;
        COLORREF seen;
    };
    const COLORREF red = RGB(255, 0, 0), formBlue = RGB(0, 0, 255), face = GetSysColor(COLOR_BTNFACE);
    // Unstretched, the 8 by 8 image fills only the top left corner, so 6,2 is in its transparent
    // half and 20,20 outside it. Stretched to 32 by 32, each pixel becomes 4 by 4: 6,20 falls on
    // column 1, red, and 26,20 on column 6, transparent. Without Transparent, both kinds of gap
    // show the button face colour.
    const Case cases[] = {
        {true, false, {2, 2}, red},     {true, false, {6, 2}, formBlue}, {true, false, {20, 20}, formBlue},
        {false, false, {6, 2}, face},   {false, false, {20, 2}, face},   {true, true, {6, 20}, red},
        {true, true, {26, 20}, formBlue},
    };
    for (const Case& c : cases) {
        TGIFImage picture;
        place(picture);
        picture.Transparent = c.transparent;
        picture.Stretch = c.stretch;
        picture.Create(form.hwnd);
        EXPECT_EQ(picture.frameCount(), 1);
        // A single frame has nothing to advance to, so it must not animate even though the file
        // says to loop or not.
        EXPECT_FALSE(picture.isAnimating());
        const Pixels pixels = testing::clientPixels(picture.hwnd);
        EXPECT_EQ(pixels.at(c.probe.x, c.probe.y), c.seen)
            << c.transparent << c.stretch << " at " << c.probe.x << "," << c.probe.y;
    }
}

TEST_F(AnimatedPictureTest, MissingFileShowsAnEmptyPicture) {
    TGIFImage picture;
    place(picture);
    // Replaces the name set by place; the window must still be created, with all 32 * 32 pixels
    // showing the form.
    picture.FileName = (file.parent_path() / "no such picture.gif").wstring();
    picture.Transparent = true;
    picture.Create(form.hwnd);
    ASSERT_NE(picture.hwnd, nullptr);
    EXPECT_EQ(picture.frameCount(), 0);
    EXPECT_FALSE(picture.isAnimating());
    pumpMessagesFor(50);
    const Pixels pixels = testing::clientPixels(picture.hwnd);
    EXPECT_EQ(pixels.count(RGB(0, 0, 255)), 32 * 32);
}

}  // namespace
}  // namespace quib::ui
