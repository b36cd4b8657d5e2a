// The stack protector's canary, seeded before any other constructor of the program runs.
// libssp would seed it in its own constructor with CryptGenRandom, which loads the
// cryptographic provider and its DLLs (rsaenh, crypt32, bcrypt) at every start, before
// wWinMain has restricted the DLL search. Seeded here first, libssp leaves it as it is.
// The seed mixes what differs from start to start, as Microsoft's C runtime seeds its
// buffer-security cookie where the loader does not: the clock, the performance counter,
// the process and thread, and the addresses that ASLR moves (image, stack, heap).
#include <windows.h>

#include <cstdint>
#include <initializer_list>

extern "C" std::uintptr_t __stack_chk_guard;  // NOLINT(bugprone-reserved-identifier): libssp's

namespace {

std::uint32_t mixed(std::uint32_t hash, std::uint32_t value) {
    hash ^= value;
    hash *= 0x9E3779B1U;
    return hash ^ (hash >> 15);
}

// Runs before the constructors of default priority, and is itself unprotected: the canary
// changes while it runs.
__attribute__((constructor(101), no_stack_protector)) void seedStackGuard() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::uint32_t seed = 0x6A09E667U;
    for (const std::uint32_t value :
         {static_cast<std::uint32_t>(now.dwLowDateTime), static_cast<std::uint32_t>(now.dwHighDateTime),
          static_cast<std::uint32_t>(counter.LowPart), static_cast<std::uint32_t>(counter.HighPart),
          static_cast<std::uint32_t>(GetCurrentProcessId()), static_cast<std::uint32_t>(GetCurrentThreadId()),
          static_cast<std::uint32_t>(GetTickCount()),
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr))),
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&counter)),
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetProcessHeap()))})
        seed = mixed(seed, value);
    __stack_chk_guard = seed != 0 ? seed : 0x9E3779B1U;
}

}  // namespace
