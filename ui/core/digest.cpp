/*
 * Computes a 32-bit hash and joins two runs of it, with different seeds, into a 64-bit digest.
 * Input is consumed in 16-byte blocks, then 4-byte words, then single bytes, and a final mix
 * spreads the result over all bits.
 */
#include "ui/core/digest.h"

namespace quib::ui {

namespace {

constexpr std::uint32_t Prime1 = 0x9E3779B1u, Prime2 = 0x85EBCA77u, Prime3 = 0xC2B2AE3Du, Prime4 = 0x27D4EB2Fu,
                        Prime5 = 0x165667B1u;

// Needs bits from 1 to 31; with 0 the right shift would be by 32, which is undefined.
std::uint32_t rotl(std::uint32_t value, int bits) { return value << bits | value >> (32 - bits); }

// Assembled byte by byte, so the hash is the same for any alignment or byte order.
std::uint32_t word(const unsigned char* at) {
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint32_t round(std::uint32_t lane, std::uint32_t input) { return rotl(lane + input * Prime2, 13) * Prime1; }

}  // namespace

std::uint32_t xxh32(const unsigned char* bytes, std::size_t size, std::uint32_t seed) {
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    std::uint32_t hash = 0;
    if (size >= 16) {
        std::uint32_t lane1 = seed + Prime1 + Prime2, lane2 = seed + Prime2, lane3 = seed, lane4 = seed - Prime1;
        for (; end - at >= 16; at += 16) {
            lane1 = round(lane1, word(at));
            lane2 = round(lane2, word(at + 4));
            lane3 = round(lane3, word(at + 8));
            lane4 = round(lane4, word(at + 12));
        }
        hash = rotl(lane1, 1) + rotl(lane2, 7) + rotl(lane3, 12) + rotl(lane4, 18);
    } else {
        hash = seed + Prime5;
    }
    hash += static_cast<std::uint32_t>(size);
    // Fewer than 16 bytes are left here, so at most three words and then three bytes follow.
    for (; end - at >= 4; at += 4) hash = rotl(hash + word(at) * Prime3, 17) * Prime4;
    for (; at < end; ++at) hash = rotl(hash + *at * Prime5, 11) * Prime1;
    hash ^= hash >> 15;
    hash *= Prime2;
    hash ^= hash >> 13;
    hash *= Prime3;
    hash ^= hash >> 16;
    return hash;
}

std::uint64_t bytesDigest(const unsigned char* bytes, std::size_t size) {
    return std::uint64_t{xxh32(bytes, size, 0)} << 32 | xxh32(bytes, size, Prime1);
}

}  // namespace quib::ui
