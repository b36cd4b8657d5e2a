/*
 * Checks how a GIF picture control reads, times, loops and draws its file. Tests write a GIF to a
 * temporary path, set the picture's properties and then create its window on a form. Playback runs
 * only while messages are pumped, so the timing tests pump in slices of a few milliseconds and
 * compare currentFrame() between them. Drawing is checked through single pixels of the client
 * area, on a blue form that can be told from red frames and from the button face.
 */
#include "ui/gif_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/tests/gif_image_files.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::GifPicture;
using test::Pixels;
using test::pumpMessagesFor;
using test::solid;
using test::TestForm;
using test::threeFrames;

class AnimatedPictureTest : public ::testing::Test {
protected:
    TestForm& form = test::testForm(RGB(0, 0, 255));
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quib_picture_" + std::to_string(GetCurrentProcessId()) + ".gif");

    // remove() returns false without throwing when the file is absent, as after a test that
    // deletes it itself or never writes it.
    void TearDown() override { std::filesystem::remove(file); }

    void write(const GifPicture& gif) { test::writeGif(file, gif); }

    // Sets properties only, so a test can still change them before it calls Create(). The default
    // 32 by 32 is four times the 8 by 8 picture each way, which leaves room to tell a stretched
    // picture from one at its own size.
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
    // The file counts delays in hundredths of a second and the control in milliseconds, so 7 is
    // read as 70. Loop counts pass through unchanged, 0 included, while a file without the looping
    // extension plays once.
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

// A frame of 10 ms or less stays 100 ms, as in image viewers and browsers: a file whose
// delays are 0 does not keep a 10 ms timer running.
TEST_F(AnimatedPictureTest, DelaysOfTenMillisecondsOrLessAreATenthOfASecond) {
    // These delays lie around the limit: 0 and 1 hundredths are at most 10 ms and become 100,
    // while 2 hundredths are 20 ms and stay.
    write(threeFrames({0, 1, 2}, 0));
    {
        TGIFImage picture;
        place(picture);
        picture.Create(form.hwnd);
        EXPECT_EQ(picture.frameDelays(), (std::vector<int>{100, 100, 20}));
    }

    write(threeFrames({0, 0, 0}, 0));
    TGIFImage picture;
    place(picture);
    picture.Create(form.hwnd);
    int changes = 0;
    int shown = picture.currentFrame();
    // The unsigned subtraction gives the right elapsed time even when GetTickCount() wraps to 0
    // during the loop.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 450;) {
        pumpMessagesFor(5);
        if (picture.currentFrame() != shown) ++changes;
        shown = picture.currentFrame();
    }
    EXPECT_TRUE(picture.isAnimating());
    EXPECT_GE(changes, 1);
    EXPECT_LE(changes, 5);  // 4 at 100 ms a frame; about 40 at 10 ms
}

TEST_F(AnimatedPictureTest, AHiddenPictureIsDecodedWhenFirstSeenFromTheFileAsItWasRead) {
    write(threeFrames({7, 12, 25}, 0));
    // Created without WS_VISIBLE, so a child is not visible either, whatever its own style says.
    const HWND hidden = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    {
        // The inner scope ends the picture's lifetime before DestroyWindow() takes its parent
        // away.
        TGIFImage picture;
        place(picture);
        picture.Create(hidden);
        EXPECT_EQ(picture.frameCount(), 0);
        EXPECT_FALSE(picture.isAnimating());
        // With the file gone before the window is shown, the three frames found later can only
        // come from data read earlier.
        std::filesystem::remove(file);

        ShowWindow(hidden, SW_SHOWNA);
        pumpMessagesFor(100);
        EXPECT_EQ(picture.frameCount(), 3);
        EXPECT_TRUE(picture.isAnimating());
    }
    DestroyWindow(hidden);
}

TEST_F(AnimatedPictureTest, PlaysAsOftenAsTheLoopModeAndTheFileSay) {
    struct Case {
        TGIFImage::LoopMode mode;
        // A count of 2 means two passes, with one return between them. PlayOnce overrides the
        // file, here even its endless 0.
        int loopInFile;
        bool stillAnimating;
        int wraps;  // returns from the last frame to the first; -1: at least two
    };
    // clang-format off
    const Case cases[] = {
        {TGIFImage::LoopMode::PlayOnce, 0, false, 0},
        {TGIFImage::LoopMode::AsFile, 2, false, 1},
        {TGIFImage::LoopMode::AsFile, 0, true, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Three frames of 50 ms make a pass of 150 ms. In 700 ms the finite cases, at most 300 ms
        // long, come to their end, and the endless one has time for about four passes.
        write(threeFrames({5, 5, 5}, c.loopInFile));
        TGIFImage picture;
        place(picture);
        picture.Loop = c.mode;
        picture.Create(form.hwnd);
        int wraps = 0;
        int shown = picture.currentFrame();
        for (DWORD start = GetTickCount(); GetTickCount() - start < 700;) {
            pumpMessagesFor(5);
            // A frame number lower than the last sample means a return to the start. This finds
            // every return only while samples come closer together than a pass.
            if (picture.currentFrame() < shown) ++wraps;
            shown = picture.currentFrame();
        }
        EXPECT_EQ(picture.isAnimating(), c.stillAnimating) << c.loopInFile;
        if (c.wraps >= 0) {
            EXPECT_EQ(wraps, c.wraps) << c.loopInFile;
            // A finished animation stays on its last frame, index 2, and does not go back to the
            // first.
            EXPECT_EQ(picture.currentFrame(), 2) << c.loopInFile;
        } else {
            EXPECT_GE(wraps, 2);
        }
    }
}

// play() starts over from the first frame with a full count of passes: after the
// animation has ended, and in the middle of its second pass.
TEST_F(AnimatedPictureTest, PlayStartsAgainFromTheFirstFrame) {
    struct Case {
        TGIFImage::LoopMode mode;
        int loopInFile;
        bool playInSecondPass;
        int wrapsAfterPlay;  // returns from the last frame to the first
    };
    // clang-format off
    const Case cases[] = {
        {TGIFImage::LoopMode::PlayOnce, 0, false, 0},
        {TGIFImage::LoopMode::AsFile, 2, true, 1},
    };
    // clang-format on
    const COLORREF firstFrameRed = RGB(255, 0, 0);
    for (const Case& c : cases) {
        write(threeFrames({10, 10, 10}, c.loopInFile));
        TGIFImage picture;
        place(picture);
        picture.Loop = c.mode;
        picture.Create(form.hwnd);

        // Pumps until the animation ends or `until(wraps)` holds; returns the wraps seen.
        auto pump = [&](auto until) {
            int wraps = 0;
            int shown = picture.currentFrame();
            const DWORD start = GetTickCount();
            // The time limit ends the wait if the animation never stops; two passes of 300 ms fit
            // well within it.
            while (picture.isAnimating() && !until(wraps) && GetTickCount() - start < 2000) {
                pumpMessagesFor(5);
                if (picture.currentFrame() < shown) ++wraps;
                shown = picture.currentFrame();
            }
            return wraps;
        };
        const auto toTheEnd = [](int) { return false; };
        // One wrap and a frame above 0 put the animation inside its second pass. Waiting for a
        // frame other than 0 matters, since the return to frame 0 after play() would otherwise
        // prove nothing.
        if (c.playInSecondPass)
            ASSERT_EQ(pump([&](int wraps) { return wraps == 1 && picture.currentFrame() > 0; }), 1);
        else
            pump(toTheEnd);
        ASSERT_EQ(picture.isAnimating(), c.playInSecondPass);
        ASSERT_NE(picture.currentFrame(), 0);

        picture.play();
        // No messages are pumped here after play(), so the frame must be reset by the call itself
        // and not by a later timer.
        EXPECT_EQ(picture.currentFrame(), 0) << c.loopInFile;
        EXPECT_TRUE(picture.isAnimating()) << c.loopInFile;
        EXPECT_EQ(test::clientPixels(picture.hwnd).at(4, 4), firstFrameRed) << c.loopInFile;
        // If the passes already played still counted, the file with a count of 2 would end here
        // after 0 wraps; 1 shows that the count began afresh.
        EXPECT_EQ(pump(toTheEnd), c.wrapsAfterPlay) << c.loopInFile;
        EXPECT_FALSE(picture.isAnimating()) << c.loopInFile;
        EXPECT_EQ(picture.currentFrame(), 2) << c.loopInFile;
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
    // At its own size the picture covers x and y 0 to 7, so (6, 2) is in its transparent half and
    // (20, 20) beyond it. Stretched to 32 by 32 its halves meet at x 16, which puts (6, 20) in the
    // red and (26, 20) in the transparent half.
    const COLORREF red = RGB(255, 0, 0), formBlue = RGB(0, 0, 255), face = GetSysColor(COLOR_BTNFACE);
    // clang-format off
    const Case cases[] = {
        {true, false, {2, 2}, red},     {true, false, {6, 2}, formBlue}, {true, false, {20, 20}, formBlue},
        {false, false, {6, 2}, face},   {false, false, {20, 2}, face},   {true, true, {6, 20}, red},
        {true, true, {26, 20}, formBlue},
    };
    // clang-format on
    for (const Case& c : cases) {
        TGIFImage picture;
        place(picture);
        picture.Transparent = c.transparent;
        picture.Stretch = c.stretch;
        picture.Create(form.hwnd);
        EXPECT_EQ(picture.frameCount(), 1);
        // A single frame is no animation, whatever its delay.
        EXPECT_FALSE(picture.isAnimating());
        const Pixels pixels = test::clientPixels(picture.hwnd);
        EXPECT_EQ(pixels.at(c.probe.x, c.probe.y), c.seen)
            << c.transparent << c.stretch << " at " << c.probe.x << "," << c.probe.y;
    }
}

// The picture's own size is designed: at 144 dots per inch it is drawn half as large again,
// and smoothed, so that where its colours meet they blend.
TEST_F(AnimatedPictureTest, AtAnotherScaleDrawsLargerAndSmoothed) {
    GifPicture gif;
    std::vector<std::uint8_t> halves = solid(gif, 1);  // red left half, green right half
    for (int y = 0; y < gif.height; ++y) {
        for (int x = gif.width / 2; x < gif.width; ++x) halves[static_cast<size_t>(y) * gif.width + x] = 2;
    }
    gif.frames = {halves};
    gif.delaysHundredths = {0};
    write(gif);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);

    // A window of its own takes the scale change, so the fixture's form never gets that message.
    test::TestWindow scaledForm;
    TGIFImage picture;
    place(picture);
    picture.Create(scaledForm.hwnd);
    // Looks at x 0 to 11, the picture's width at 144 dots per inch: 8 * 144 / 96 = 12.
    const auto blendedInRow = [&](const Pixels& pixels, int y) {
        int blended = 0;
        for (int x = 0; x < 12; ++x) blended += pixels.at(x, y) != red && pixels.at(x, y) != green;
        return blended;
    };
    const Pixels designed = test::clientPixels(picture.hwnd);
    EXPECT_EQ(designed.at(7, 4), green);
    EXPECT_NE(designed.at(10, 4), green);     // beyond the picture
    EXPECT_EQ(blendedInRow(designed, 4), 4);  // x 8 to 11 show the face

    // From here on this name hides the fixture's place().
    RECT place{0, 0, 480, 360};
    // WM_DPICHANGED carries the new resolution in wParam and the suggested window rectangle in
    // lParam. The control grows from 32 to 48 pixels, and red meets green at x 6 instead of 4.
    SendMessageW(scaledForm.hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&place));
    const Pixels scaled = test::clientPixels(picture.hwnd);
    EXPECT_EQ(scaled.width(), 48);
    EXPECT_EQ(scaled.at(1, 6), red);
    EXPECT_EQ(scaled.at(10, 6), green);
    EXPECT_GE(blendedInRow(scaled, 6), 1);  // where red meets green
}

// A file larger than 16 MiB is not read: nothing shows, though its picture is whole.
TEST_F(AnimatedPictureTest, AFileLargerThan16MiBShowsNothing) {
    const std::string picture = test::encodeGif(threeFrames({7, 12, 25}, 0));
    // The two sizes stand on either side of the limit: 16777216 bytes are still read, one byte
    // more is not.
    for (const std::size_t size : {std::size_t{1} << 24, (std::size_t{1} << 24) + 1}) {
        std::string bytes = picture;
        // The padding follows the GIF's end marker and leaves the picture as it was, so only the
        // size can decide the outcome.
        bytes.resize(size, '\0');
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the picture is created.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        TGIFImage shown;
        place(shown);
        shown.Create(form.hwnd);
        EXPECT_EQ(shown.frameCount(), size == std::size_t{1} << 24 ? 3 : 0) << size;
    }
}

TEST_F(AnimatedPictureTest, MissingFileShowsAnEmptyPicture) {
    TGIFImage picture;
    place(picture);
    // Replaces the path that place() has just set.
    picture.FileName = (file.parent_path() / "no such picture.gif").wstring();
    picture.Transparent = true;
    picture.Create(form.hwnd);
    ASSERT_NE(picture.hwnd, nullptr);
    EXPECT_EQ(picture.frameCount(), 0);
    EXPECT_FALSE(picture.isAnimating());
    pumpMessagesFor(50);
    const Pixels pixels = test::clientPixels(picture.hwnd);
    // All 1024 pixels show the form through the transparent, empty picture.
    EXPECT_EQ(pixels.count(RGB(0, 0, 255)), 32 * 32);
}

}  // namespace
}  // namespace quib::ui
