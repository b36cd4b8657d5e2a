#pragma once
// A digest of bytes, to tell a file from the one read before without keeping a copy of it.
// Portable: no Windows headers.
#include <cstddef>
#include <cstdint>

namespace quib::ui {

// XXH32, the 32-bit xxHash, of the bytes with the seed: four lanes of 32-bit arithmetic,
// fast also where the processor has no 64-bit multiplication.
std::uint32_t xxh32(const unsigned char* bytes, std::size_t size, std::uint32_t seed);

// 64 bits of digest: XXH32 with two seeds.
std::uint64_t bytesDigest(const unsigned char* bytes, std::size_t size);

}  // namespace quib::ui
