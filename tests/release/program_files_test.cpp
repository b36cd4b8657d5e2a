// What each shipped program tells Windows about itself, read with the system's own calls
// from the files: the version information (Properties, Task Manager, the UAC prompt), the
// manifest (supported systems, the rights it asks for, no Common Controls 6) and the icon's
// sizes. QUIB_STAGE_DIR holds the calculator and setup, QUIB_MEDIUM_DIR the installer, and
// QUIB_VERSION the build's version number.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {
namespace {

// An unset variable throws with its name in the message, because `std::getenv` then gives null and
// there is no text to widen. A variable that is set but empty passes through as an empty string.
std::wstring fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) throw DriverError(std::string(variable) + " is not set");
    return widen(value);
}

// What one program file is expected to say about itself. `name` carries no extension: it is
// compared as it stands with InternalName, and with ".exe" added with OriginalFilename.
struct Program {
    std::wstring file;
    std::wstring name;
    std::wstring description;
    std::string executionLevel;
};

std::vector<Program> programs() {
    const std::wstring stage = fromEnvironment("QUIB_STAGE_DIR");
    return {
        {stage + L"\\QuibCalculator.exe", L"QuibCalculator", L"Quib Calculator", "asInvoker"},
        {stage + L"\\setup.exe", L"setup", L"Quib Calculator Setup", "asInvoker"},
        {fromEnvironment("QUIB_MEDIUM_DIR") + L"\\installer.exe", L"installer", L"Quib Calculator Installer",
         "requireAdministrator"},
    };
}

// Opens a program as data, so its resources can be read without running any of its code. The
// object owns the module handle from construction to destruction.
class ProgramImage {
public:
    explicit ProgramImage(const std::wstring& file)
        : module_(LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
        if (!module_) throw DriverError("cannot read " + narrow(file));
    }
    ~ProgramImage() { FreeLibrary(module_); }
    // A copy would hold the same handle, and the second destructor would free it again.
    ProgramImage(const ProgramImage&) = delete;
    ProgramImage& operator=(const ProgramImage&) = delete;

    // The bytes are copied out, so the result outlives the module, as the tests need when they
    // call this on a temporary. A resource that is not found gives an empty string rather than an
    // exception. A check that some text is absent passes on that too, so it needs a check for
    // present text beside it.
    std::string resource(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = FindResourceW(module_, name, type);
        if (!found) return {};
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        // Resource data has no terminating zero to rely on, so the length comes from
        // `SizeofResource`.
        return bytes ? std::string(bytes, SizeofResource(module_, found)) : std::string();
    }

private:
    HMODULE module_;
};

class VersionInfo {
public:
    explicit VersionInfo(const std::wstring& file) {
        DWORD handle = 0;
        // The size is 0 when the file has no version information, which leaves the buffer empty
        // and makes the next condition throw before anything is read.
        data_.resize(GetFileVersionInfoSizeW(file.c_str(), &handle));
        if (data_.empty() || !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data()))
            throw DriverError("no version information in " + narrow(file));
    }

    // Looks in this one language block only; a string missing there comes back as "(none)", which
    // shows up in the failed comparison.
    std::wstring text(const std::wstring& name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
        if (!VerQueryValueW(data_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return L"(none)";
        return std::wstring(value, length > 0 ? length - 1 : 0);
    }

    VS_FIXEDFILEINFO fixed() {
        VS_FIXEDFILEINFO* info = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
            throw DriverError("no fixed version information");
        return *info;
    }

private:
    std::vector<char> data_;
};

std::wstring numbers(DWORD high, DWORD low) {
    return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low)) +
           L"." + std::to_wstring(LOWORD(low));
}

TEST(ProgramFiles, CarryTheSameVersionInformation) {
    const std::wstring version = fromEnvironment("QUIB_VERSION");
    for (const Program& program : programs()) {
        SCOPED_TRACE(narrow(program.file));
        VersionInfo info(program.file);
        EXPECT_EQ(info.text(L"CompanyName"), L"Quib");
        EXPECT_EQ(info.text(L"ProductName"), L"Quib Calculator");
        EXPECT_EQ(info.text(L"ProductVersion"), version);
        EXPECT_EQ(info.text(L"FileVersion"), version);
        EXPECT_EQ(info.text(L"FileDescription"), program.description);
        EXPECT_EQ(info.text(L"InternalName"), program.name);
        EXPECT_EQ(info.text(L"OriginalFilename"), program.name + L".exe");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that leaves the rest of the year open.
        EXPECT_EQ(info.text(L"LegalCopyright").rfind(L"Copyright \u00A9 20", 0), 0U)
            << narrow(info.text(L"LegalCopyright"));
        const VS_FIXEDFILEINFO fixed = info.fixed();
        // The fixed numbers are stored apart from the strings checked above, so the two can
        // disagree.
        EXPECT_EQ(numbers(fixed.dwFileVersionMS, fixed.dwFileVersionLS), version);
        EXPECT_EQ(numbers(fixed.dwProductVersionMS, fixed.dwProductVersionLS), version);
    }
}

TEST(ProgramFiles, DeclareTheSupportedSystemsAndTheirRights) {
    const char* supportedSystems[] = {
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
    };
    for (const Program& program : programs()) {
        SCOPED_TRACE(narrow(program.file));
        const std::string manifest = ProgramImage(program.file).resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        for (const char* system : supportedSystems)
            EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos) << system;
        // The manifest is searched as plain text, so a different attribute order or spacing fails
        // even where the XML means the same.
        EXPECT_NE(
            manifest.find("<requestedExecutionLevel level=\"" + program.executionLevel + "\" uiAccess=\"false\"/>"),
            std::string::npos);
        // The classic controls: Common Controls 6 would load comctl32 at every start.
        EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    }
}

// The widths of the images of the icon (a GRPICONDIR: a 6-byte header, then one 14-byte
// entry per image, its first byte the width, 0 for 256).
TEST(ProgramFiles, CarryTheIconInEverySizeWindowsAsksFor) {
    // The vectors are compared element by element, so the order of the images, largest first, is
    // checked as well as the sizes.
    const std::vector<int> sizes = {256, 64, 48, 40, 32, 24, 20, 16};
    for (const Program& program : programs()) {
        SCOPED_TRACE(narrow(program.file));
        const std::string group = ProgramImage(program.file).resource(L"MAINICON", MAKEINTRESOURCEW(14));
        ASSERT_GE(group.size(), 6U);
        // The count is little-endian: bytes 8 and 0 give 8 images, and so a group of 6 + 14 * 8 =
        // 118 bytes. The exact size check below keeps the loop's reads within the string.
        const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
        ASSERT_EQ(group.size(), 6U + 14U * count);
        std::vector<int> widths;
        for (int entry = 0; entry < count; ++entry) {
            // Without the cast, a width of 128 or more would turn negative where `char` is signed.
            const int width = static_cast<unsigned char>(group[6 + 14 * entry]);
            widths.push_back(width == 0 ? 256 : width);
        }
        EXPECT_EQ(widths, sizes);
    }
}

}  // namespace
}  // namespace quib::test
