// What the program files hold for the display's scale. Each program declares per-monitor-v2
// DPI awareness, with the per-monitor fallback, in its manifest; Wine draws every program
// at the display's scale whatever it declares, so the declaration itself is checked. And
// the calculator's icon has an image of the size the system asks for at this scale for
// the tray's small icon, so that none is stretched from another size, and the tray is
// given the icon at that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/driver/driver.h"
#include "tests/scaled/scale.h"
#include "ui/md_tray.h"

namespace quib::test {
namespace {

std::wstring folderOf(const char* variable) {
    const char* folder = std::getenv(variable);
    if (!folder) throw DriverError(std::string(variable) + " is not set");
    return widen(folder);
}

TEST(ProgramFiles, DeclarePerMonitorAwareness) {
    const std::wstring programs[] = {folderOf("QUIB_STAGE_DIR") + L"\\QuibCalculator.exe",
                                     folderOf("QUIB_STAGE_DIR") + L"\\setup.exe",
                                     folderOf("QUIB_MEDIUM_DIR") + L"\\installer.exe"};
    for (const std::wstring& program : programs) {
        SCOPED_TRACE(narrow(program));
        const std::string manifest = manifestOf(program);
        EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                "PerMonitorV2, PerMonitor</dpiAwareness>"),
                  std::string::npos);
        EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                                "true/pm</dpiAware>"),
                  std::string::npos);
    }
}

// The widths of the images of an icon resource (a GRPICONDIR: a 6-byte header, then one
// 14-byte entry per image, its first byte the width).
std::vector<int> iconWidths(const std::wstring& program, const wchar_t* icon) {
    const HMODULE file = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!file) throw DriverError("cannot read " + narrow(program));
    std::vector<int> widths;
    if (const HRSRC found = FindResourceW(file, icon, MAKEINTRESOURCEW(14))) {  // RT_GROUP_ICON
        const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(file, found)));
        const int count = bytes ? bytes[4] | bytes[5] << 8 : 0;
        for (int entry = 0; entry < count; ++entry) widths.push_back(bytes[6 + 14 * entry]);
    }
    FreeLibrary(file);
    return widths;
}

TEST(ProgramFiles, TheIconHoldsTheSmallIconSizeOfTheScale) {
    const std::vector<int> widths = iconWidths(folderOf("QUIB_STAGE_DIR") + L"\\QuibCalculator.exe", L"MAINICON");
    const int asked = GetSystemMetrics(SM_CXSMICON);
    EXPECT_EQ(asked, scaled(16));
    bool held = false;
    for (int width : widths) held = held || width == asked;
    EXPECT_TRUE(held) << "no image of " << asked << " pixels in an icon of " << widths.size();
}

TEST(ProgramFiles, TheTrayGetsTheIconAtTheScalesSmallIconSize) {
    const std::wstring program = folderOf("QUIB_STAGE_DIR") + L"\\QuibCalculator.exe";
    const HMODULE file = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    const HICON icon = ui::loadNotificationAreaIcon(file, L"MAINICON");
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, scaled(16));
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyIcon(icon);
    FreeLibrary(file);
}

}  // namespace
}  // namespace quib::test
