#include "ui/core/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace quib::ui {
namespace {

std::uint64_t digestOf(const std::string& text) {
    return bytesDigest(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(Digest, IsFnv1aOf64Bits) {
    EXPECT_EQ(digestOf(""), 0xCBF29CE484222325u);
    EXPECT_EQ(digestOf("a"), 0xAF63DC4C8601EC8Cu);
    EXPECT_EQ(digestOf("foobar"), 0x85944171F73967E8u);
}

TEST(Digest, TellsFilesThatDifferInOneByte) {
    std::string bytes(3000, '\x7F');
    const std::uint64_t before = digestOf(bytes);
    for (std::size_t at : {std::size_t{0}, std::size_t{1500}, std::size_t{2999}}) {
        std::string changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(digestOf(changed), before) << at;
    }
    EXPECT_NE(digestOf(bytes + '\0'), before);
}

}  // namespace
}  // namespace quib::ui
