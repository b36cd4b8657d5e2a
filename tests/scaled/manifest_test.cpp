// Each program declares per-monitor-v2 DPI awareness, with the per-monitor fallback, in
// the manifest of its program file. Wine draws every program at the display's scale
// whatever it declares, so the declaration itself is what can be checked here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/driver/driver.h"
#include "tests/scaled/scale.h"

namespace quib::test {
namespace {

std::wstring folderOf(const char* variable) {
    const char* folder = std::getenv(variable);
    if (!folder) throw DriverError(std::string(variable) + " is not set");
    return widen(folder);
}

TEST(ProgramManifests, DeclarePerMonitorAwareness) {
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

}  // namespace
}  // namespace quib::test
