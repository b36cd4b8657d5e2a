#pragma once
// Test GIF pictures written byte by byte: a four-colour palette, whole-picture frames.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quib::ui::test {

// A GIF with a four-colour palette, written byte by byte.
struct GifPicture {
    int width = 8;
    int height = 8;
    COLORREF palette[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    std::vector<std::vector<std::uint8_t>> frames;  // palette indices, row by row
    std::vector<int> delaysHundredths;
    std::optional<int> loopCount;  // none: no looping extension in the file
    int transparentIndex = -1;
};

inline void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// LZW data that never grows its code table: a clear code before every two pixels
// keeps every code three bits wide.
inline std::string imageData(const std::vector<std::uint8_t>& pixels) {
    constexpr int Clear = 4, End = 5, CodeBits = 3;
    std::string packed;
    std::uint32_t accumulator = 0;
    int bits = 0;
    auto put = [&](int code) {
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
    if (bits > 0) packed += static_cast<char>(accumulator & 0xFF);

    std::string out(1, '\x02');  // minimum code size
    for (size_t at = 0; at < packed.size(); at += 255) {
        const std::string block = packed.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    return out;
}

inline std::string encodeGif(const GifPicture& gif) {
    std::string out = "GIF89a";
    put16(out, gif.width);
    put16(out, gif.height);
    out += "\x91";  // global palette of four colours
    out += std::string(2, '\0');
    for (COLORREF colour : gif.palette) {
        out += static_cast<char>(GetRValue(colour));
        out += static_cast<char>(GetGValue(colour));
        out += static_cast<char>(GetBValue(colour));
    }
    if (gif.loopCount) {
        out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
        put16(out, *gif.loopCount);
        out += '\0';
    }
    for (size_t frame = 0; frame < gif.frames.size(); ++frame) {
        out += "\x21\xF9\x04";
        out += static_cast<char>(0x04 | (gif.transparentIndex >= 0 ? 1 : 0));  // keep the frame, transparency
        put16(out, gif.delaysHundredths[frame]);
        out += static_cast<char>(gif.transparentIndex >= 0 ? gif.transparentIndex : 0);
        out += '\0';
        out += '\x2C';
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

inline std::vector<std::uint8_t> solid(const GifPicture& gif, std::uint8_t index) {
    return std::vector<std::uint8_t>(static_cast<size_t>(gif.width) * gif.height, index);
}

inline GifPicture threeFrames(std::vector<int> delays, std::optional<int> loopCount) {
    GifPicture gif;
    for (std::uint8_t index : {1, 2, 3}) gif.frames.push_back(solid(gif, index));
    gif.delaysHundredths = std::move(delays);
    gif.loopCount = loopCount;
    return gif;
}

inline void writeGif(const std::filesystem::path& file, const GifPicture& gif) {
    std::ofstream(file, std::ios::binary) << encodeGif(gif);
}

}  // namespace quib::ui::test
