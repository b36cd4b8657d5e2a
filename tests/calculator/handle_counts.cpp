#include "tests/calculator/handle_counts.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

#include "tests/driver/window_search.h"

namespace quib::test {

namespace {

// The layout of the 32-bit environment block and of the table's entries.
constexpr std::uintptr_t kGdiTableOffset = 0x94;
constexpr size_t kGdiTableEntries = 0x10000;

#pragma pack(push, 1)
struct GdiTableEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;  // 0: a free entry
    std::uint8_t flags;
    std::uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(GdiTableEntry) == 24, "the table's entry layout");

void read(HANDLE process, std::uintptr_t address, void* into, size_t size) {
    SIZE_T done = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(address), into, size, &done) || done != size)
        throw DriverError("could not read the program's memory");
}

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

int gdiObjectCount(const Process& process) {
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (NtQueryInformationProcess(process.handle(), ProcessBasicInformation, &basic, sizeof basic, &length) != 0)
        throw DriverError("could not find the program's environment block");
    std::uint32_t table = 0;
    read(process.handle(), reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress) + kGdiTableOffset, &table,
         sizeof table);
    if (table == 0) throw DriverError("the program has no GDI handle table");
    std::vector<GdiTableEntry> entries(kGdiTableEntries);
    read(process.handle(), table, entries.data(), entries.size() * sizeof(GdiTableEntry));
    int used = 0;
    for (const GdiTableEntry& entry : entries) used += entry.type != 0;
    return used;
}

int windowCount(const Process& process) {
    int count = 0;
    for (HWND window : topLevelWindows(process)) {
        ++count;
        EnumChildWindows(window, countChild, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

}  // namespace quib::test
