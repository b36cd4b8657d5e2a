#include "ui/core/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace quib::ui {
namespace {

const unsigned char* bytesOf(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::uint64_t digestOf(const std::string& text) { return bytesDigest(bytesOf(text), text.size()); }

// The published values of XXH32, with inputs that take each of its paths: the tail of
// single bytes, of words, and the four lanes.
TEST(Digest, IsXxh32) {
    const struct {
        std::string text;
        std::uint32_t seed, expected;
    } cases[] = {
        {"", 0, 0x02CC5D05u},
        {"a", 0, 0x550D7456u},
        {"abc", 0, 0x32D153FFu},
        {"The quick brown fox jumps over the lazy dog", 0, 0xE85EA4DEu},
    };
    for (const auto& c : cases) EXPECT_EQ(xxh32(bytesOf(c.text), c.text.size(), c.seed), c.expected) << c.text;
}

TEST(Digest, TellsFilesThatDifferInOneBit) {
    const std::string bytes(2758, '\x7F');  // as large as a flag
    const std::uint64_t before = digestOf(bytes);
    for (std::size_t at : {std::size_t{0}, std::size_t{1379}, std::size_t{2757}})
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_NE(digestOf(changed), before) << at << " bit " << bit;
        }
    EXPECT_NE(digestOf(bytes + '\0'), before);
    EXPECT_NE(digestOf(bytes.substr(1)), before);
}

}  // namespace
}  // namespace quib::ui
