#pragma once
// The uninstaller's copy in its folder below the Windows temporary folder, which does the
// removal: Wine starts it, a program that asks for administrator rights, outside the job
// of the test's process that started the original.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {

// The processes that run now.
std::vector<DWORD> processIds();

class UninstallerCopy {
public:
    // Waits for the copy that starts after the processes before (a snapshot taken before
    // its original started).
    explicit UninstallerCopy(const std::vector<DWORD>& before);
    // Ends it if it still runs.
    ~UninstallerCopy();
    UninstallerCopy(const UninstallerCopy&) = delete;
    UninstallerCopy& operator=(const UninstallerCopy&) = delete;

    const std::wstring& image() const { return image_; }
    MessageBoxInfo waitForBox() const;
    // Its exit code once it has ended.
    DWORD waitForEnd() const;

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::wstring image_;
};

}  // namespace quib::test
