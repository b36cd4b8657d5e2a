// Which DLLs the programs load: a stand-in planted beside a program under the name of each
// DLL it can load, with Windows' order for those names (a DLL beside the program before the
// system's: run.sh has Wine take them native first), is never loaded; the system's copies
// are. The names come from dll_names.sh, through QUIB_DLL_NAMES. Each program runs as
// shipped, and as on a Windows 7 without update KB2533623, which has no
// SetDefaultDllDirectories: in that copy the name the program looks up is changed.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "setup/tests/rates_files.h"
#include "tests/calculator/calculator.h"
#include "tests/driver/driver.h"
#include "tests/installer/uninstaller_copy.h"
#include "tests/setup/rates_server.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

std::wstring environment(const wchar_t* name) {
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

std::wstring besideThisProgram(const std::wstring& file) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + file;
}

std::string fileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) throw DriverError("cannot read " + narrow(path));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The names dll_names.sh gives for `program`.
std::vector<std::wstring> namesFor(const std::wstring& program) {
    const std::wstring list = environment(L"QUIB_DLL_NAMES");
    if (list.empty()) throw DriverError("QUIB_DLL_NAMES names no list");
    std::istringstream lines(fileBytes(list));
    std::vector<std::wstring> names;
    for (std::string owner, name; lines >> owner >> name;)
        if (widen(owner) == program) names.push_back(widen(name));
    if (names.empty()) throw DriverError("the list names no DLL for " + narrow(program));
    return names;
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The folder from which the process loaded `name`, or empty when it has not loaded it.
std::wstring loadedFrom(const Process& process, const std::wstring& name) {
    constexpr DWORD room = 1024 * sizeof(HMODULE);
    std::vector<HMODULE> modules(room / sizeof(HMODULE));
    DWORD needed = 0;
    if (!EnumProcessModules(process.handle(), modules.data(), room, &needed))
        throw DriverError("the program's libraries cannot be listed");
    modules.resize(std::min(needed, room) / sizeof(HMODULE));
    for (const HMODULE module : modules) {
        wchar_t path[MAX_PATH] = {};
        if (!GetModuleFileNameExW(process.handle(), module, path, MAX_PATH)) continue;
        const std::wstring file = path;
        if (lower(file.substr(file.find_last_of(L'\\') + 1)) == name) return lower(folderOf(file));
    }
    return {};
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return lower(folder);
}

// A stand-in beside `program` in the folder for each DLL it can load (run.sh has Wine take
// them before the system's copies).
class PlantedDlls {
public:
    PlantedDlls(const ProgramFolder& folder, const std::wstring& program) : folder_(folder), names_(namesFor(program)) {
        const std::string marker = fileBytes(besideThisProgram(L"marker.dll"));
        for (const std::wstring& name : names_) folder_.writeFile(name, marker);
    }

    // The names whose stand-in some process has loaded.
    std::vector<std::wstring> standInsLoaded() const {
        std::vector<std::wstring> loaded;
        for (const std::wstring& name : names_)
            if (folder_.exists(name + L".loaded")) loaded.push_back(name);
        return loaded;
    }

private:
    const ProgramFolder& folder_;
    std::vector<std::wstring> names_;
};

// Waits until the process has loaded `name`, and expects it from the system folder.
void expectFromTheSystem(const Process& process, const std::wstring& name) {
    const auto from = waitFor(
        [&]() -> std::optional<std::wstring> {
            std::wstring folder = loadedFrom(process, name);
            if (folder.empty()) return std::nullopt;
            return folder;
        },
        "the program to load " + narrow(name));
    EXPECT_EQ(*from, systemFolder()) << narrow(name);
}

using Names = std::vector<std::wstring>;

enum class Search { AsShipped, WithoutSetDefaultDllDirectories };

class PlantedDllTest : public ::testing::TestWithParam<Search> {
protected:
    // The program in the folder, changed for the test's kind of system.
    void prepare(const ProgramFolder& folder, const std::wstring& program) const {
        if (GetParam() == Search::AsShipped) return;
        std::string bytes = folder.readFile(program);
        const std::string name = std::string("SetDefaultDllDirectories") + '\0';
        const size_t at = bytes.find(name);
        ASSERT_NE(at, std::string::npos) << "the program does not look up SetDefaultDllDirectories";
        ASSERT_EQ(bytes.find(name, at + 1), std::string::npos) << "the name is in the program twice";
        bytes[at + name.size() - 2] = 'X';
        folder.writeFile(program, bytes);
    }
};

INSTANTIATE_TEST_SUITE_P(, PlantedDllTest,
                         ::testing::Values(Search::AsShipped, Search::WithoutSetDefaultDllDirectories),
                         [](const ::testing::TestParamInfo<Search>& info) {
                             return info.param == Search::AsShipped ? "AsShipped" : "WithoutSetDefaultDllDirectories";
                         });

// The calculator loads the common controls for its first tooltip, the help viewer for the
// help file and GDI+ for the info window's picture.
TEST_P(PlantedDllTest, TheCalculatorLoadsTheSystemsCopies) {
    ProgramFolder folder;
    prepare(folder, L"QuibCalculator.exe");
    const PlantedDlls planted(folder, L"QuibCalculator.exe");
    Calculator calculator(folder);
    calculator.execute();
    EXPECT_EQ(calculator.tooltipOf(calculator.button(L"RC")), L"Recall stored number");
    expectFromTheSystem(calculator.process, L"comctl32.dll");
    calculator.activate();
    pressKey(VK_F1);
    waitForTopLevel(calculator.process, WindowMatch(L"HH Parent", L"QuibCalculator Help", true));
    expectFromTheSystem(calculator.process, L"hhctrl.ocx");
    calculator.chooseFromMenu(MenuItem::About);
    waitForTopLevel(calculator.process, WindowMatch(L"TForm2", L"Info", true));
    expectFromTheSystem(calculator.process, L"gdiplus.dll");
    EXPECT_EQ(planted.standInsLoaded(), Names{});
}

// setup and the installer play their animation with GDI+ as their window shows; setup
// loads WinHTTP and XmlLite for the first fetch of today's rates and the common dialogs for
// its first colour dialog (which load theirs), not before.
TEST_P(PlantedDllTest, SetupLoadsTheSystemsCopies) {
    const RatesServer server;
    server.answer("eurofxref-daily.xml", setup::ecbFile("2026-12-01"));
    const ProxySetting noProxy;
    const RatesSourceSetting source(server.url(Listener::Http, "/eurofxref-daily.xml"));
    ProgramFolder folder;
    prepare(folder, L"setup.exe");
    SettingsValues england;
    england.country = 12;
    folder.writeFile(L"quibcalc.ini", settingsText(england));
    const PlantedDlls planted(folder, L"setup.exe");
    const Process setup(folder.path(L"setup.exe"), folder.path());
    SetupWindow window(setup, folder.path());
    window.waitForWindow();
    expectFromTheSystem(setup, L"gdiplus.dll");
    EXPECT_EQ(loadedFrom(setup, L"winhttp.dll"), L"");
    EXPECT_EQ(loadedFrom(setup, L"xmllite.dll"), L"");
    EXPECT_EQ(loadedFrom(setup, L"comdlg32.dll"), L"");
    postClick(window.todaysRateButton());
    waitFor([&] { return window.rate() == L"851247"; }, "the fetched rate");
    expectFromTheSystem(setup, L"winhttp.dll");
    expectFromTheSystem(setup, L"xmllite.dll");
    window.chooseColour(window.swatch(Row::Number, Column::First), RGB(10, 20, 30));
    for (const wchar_t* name : {L"comdlg32.dll", L"comctl32.dll", L"winspool.drv"}) expectFromTheSystem(setup, name);
    EXPECT_EQ(planted.standInsLoaded(), Names{});
}

TEST_P(PlantedDllTest, TheInstallerLoadsTheSystemsCopies) {
    ProgramFolder folder;
    prepare(folder, L"installer.exe");
    const PlantedDlls planted(folder, L"installer.exe");
    const Process installer(folder.path(L"installer.exe"), folder.path());
    waitForTopLevel(installer, WindowMatch(L"TForm1", L"Setup", true));
    expectFromTheSystem(installer, L"gdiplus.dll");
    EXPECT_EQ(planted.standInsLoaded(), Names{});
}

// The uninstaller hands over to a copy of itself in a folder of its own, which asks first;
// answered No, it ends.
TEST_P(PlantedDllTest, TheUninstallerLoadsTheSystemsCopies) {
    ProgramFolder folder;
    prepare(folder, L"uninstall.exe");
    const PlantedDlls planted(folder, L"uninstall.exe");
    const std::vector<DWORD> before = processIds();
    const Process original(folder.path(L"uninstall.exe"), folder.path());
    const UninstallerCopy copy(before);
    const MessageBoxInfo question = copy.waitForBox();
    EXPECT_EQ(question.text, L"Remove Quib Calculator from this computer?");
    ASSERT_TRUE(original.waitForExit());
    EXPECT_EQ(original.exitCode(), 0u);
    pressButton(question, IDNO);
    EXPECT_EQ(copy.waitForEnd(), 0u);
    EXPECT_EQ(planted.standInsLoaded(), Names{});
}

// For as long as it lives, Wine refuses GDI+ to programs of the file name `program`
// (HKCU\Software\Wine\AppDefaults). The name is one of the test's own: a setting left
// behind by a killed test touches no other program.
class WithoutGdiplus {
public:
    explicit WithoutGdiplus(std::wstring program) : key_(L"Software\\Wine\\AppDefaults\\" + std::move(program)) {
        HKEY overrides = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, (key_ + L"\\DllOverrides").c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &overrides, nullptr) != ERROR_SUCCESS)
            throw DriverError("cannot write Wine's DLL overrides");
        const wchar_t disabled[] = L"";
        RegSetValueExW(overrides, L"gdiplus", 0, REG_SZ, reinterpret_cast<const BYTE*>(disabled), sizeof disabled);
        RegCloseKey(overrides);
    }
    ~WithoutGdiplus() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
    WithoutGdiplus(const WithoutGdiplus&) = delete;
    WithoutGdiplus& operator=(const WithoutGdiplus&) = delete;

private:
    std::wstring key_;
};

// A copy of a program of the folder under another file name.
std::wstring copyOf(const ProgramFolder& folder, const std::wstring& program, const std::wstring& copy) {
    if (!CopyFileW(folder.path(program).c_str(), folder.path(copy).c_str(), TRUE))
        throw DriverError("cannot copy " + narrow(program));
    return folder.path(copy);
}

// Without GDI+ the pictures stay empty, and the windows show all the same.
TEST(MissingGdiplusTest, TheWindowsShowWithoutTheirPictures) {
    ProgramFolder folder;
    {
        const WithoutGdiplus refused(L"CalculatorWithoutGdiplus.exe");
        Calculator calculator(copyOf(folder, L"QuibCalculator.exe", L"CalculatorWithoutGdiplus.exe"), folder.path());
        calculator.chooseFromMenu(MenuItem::About);
        const HWND info = waitForTopLevel(calculator.process, WindowMatch(L"TForm2", L"Info", true));
        waitUntilPainted(info);
        expectNoMessageBox(calculator.process, Millis(300));
        EXPECT_TRUE(calculator.process.running());
        EXPECT_EQ(loadedFrom(calculator.process, L"gdiplus.dll"), L"");
    }
    const WithoutGdiplus refused(L"SetupWithoutGdiplus.exe");
    const Process setup(copyOf(folder, L"setup.exe", L"SetupWithoutGdiplus.exe"), folder.path());
    SetupWindow window(setup, folder.path());
    window.waitForWindow();
    expectNoMessageBox(setup, Millis(300));
    EXPECT_TRUE(setup.running());
    EXPECT_EQ(loadedFrom(setup, L"gdiplus.dll"), L"");
}

}  // namespace
}  // namespace quib::test
