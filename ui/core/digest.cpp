#include "ui/core/digest.h"

namespace quib::ui {

std::uint64_t bytesDigest(const unsigned char* bytes, std::size_t size) {
    std::uint64_t digest = 0xCBF29CE484222325u;  // the offset basis
    for (std::size_t i = 0; i < size; ++i) {
        digest ^= bytes[i];
        digest *= 0x100000001B3u;  // the prime
    }
    return digest;
}

}  // namespace quib::ui
