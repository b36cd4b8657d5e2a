// The stack protector's canary in the running programs: read from each program's memory at
// the address its symbols give (QUIB_STACK_GUARDS: "program=rva;..."), after two starts of
// each. It must differ from start to start, and be neither zero nor the fixed "terminator"
// value libssp falls back to (0xFF0A....00) when it has no random numbers. Seeding it loads
// no cryptographic provider at the start.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {
namespace {

std::map<std::wstring, std::uintptr_t> guardAddresses() {
    const char* list = std::getenv("QUIB_STACK_GUARDS");
    if (!list) throw DriverError("QUIB_STACK_GUARDS is not set");
    std::map<std::wstring, std::uintptr_t> addresses;
    std::istringstream entries(list);
    for (std::string entry; std::getline(entries, entry, ';');) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) throw DriverError("QUIB_STACK_GUARDS: no address in " + entry);
        addresses[widen(entry.substr(0, equals))] = std::stoul(entry.substr(equals + 1), nullptr, 16);
    }
    return addresses;
}

bool loaded(const Process& process, const std::vector<HMODULE>& modules, const wchar_t* name) {
    for (const HMODULE module : modules) {
        wchar_t file[MAX_PATH] = {};
        if (GetModuleBaseNameW(process.handle(), module, file, MAX_PATH) && lstrcmpiW(file, name) == 0) return true;
    }
    return false;
}

// The canary of a fresh start of `program`, once its start is done.
std::uint32_t canaryOfAStart(const std::wstring& program, std::uintptr_t rva) {
    ProgramFolder folder;
    // The uninstaller started as its copy is, for a folder that holds nothing: it waits at
    // its first question (started plainly, it would hand over to a copy and end).
    const std::wstring arguments = program == L"uninstall.exe" ? L"/remove 0 none C:\\nowhere" : L"";
    Process process(folder.path(program), folder.path(), arguments);
    process.waitForInputIdle();
    constexpr DWORD room = 512 * sizeof(HMODULE);
    std::vector<HMODULE> modules(room / sizeof(HMODULE));
    DWORD needed = 0;
    if (!EnumProcessModules(process.handle(), modules.data(), room, &needed) || needed == 0)
        throw DriverError("the program's image cannot be found");
    modules.resize(std::min(needed, room) / sizeof(HMODULE));
    EXPECT_FALSE(loaded(process, modules, L"rsaenh.dll"));
    const HMODULE image = modules[0];
    std::uint32_t canary = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process.handle(), reinterpret_cast<const char*>(image) + rva, &canary, sizeof canary,
                           &read) ||
        read != sizeof canary)
        throw DriverError("the program's canary cannot be read");
    process.terminate();
    return canary;
}

TEST(StackGuard, IsSeededAnewAtEveryStart) {
    const auto addresses = guardAddresses();
    ASSERT_EQ(addresses.size(), 4U);
    for (const auto& [program, rva] : addresses) {
        SCOPED_TRACE(narrow(program));
        const std::uint32_t first = canaryOfAStart(program, rva);
        const std::uint32_t second = canaryOfAStart(program, rva);
        EXPECT_NE(first, second);
        for (const std::uint32_t canary : {first, second}) {
            EXPECT_NE(canary, 0U);
            EXPECT_NE(canary & 0xFFFF00FFU, 0xFF0A0000U) << std::hex << canary;
        }
    }
}

}  // namespace
}  // namespace quib::test
