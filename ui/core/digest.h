#pragma once
// A digest of bytes, to tell a file from the one read before without keeping a copy of it.
// Portable: no Windows headers.
#include <cstddef>
#include <cstdint>

namespace quib::ui {

// The 64-bit FNV-1a digest of the bytes.
std::uint64_t bytesDigest(const unsigned char* bytes, std::size_t size);

}  // namespace quib::ui
