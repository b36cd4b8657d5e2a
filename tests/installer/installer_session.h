#pragma once
// The installer run from a copy of the built medium, driven like a user drives it,
// and what its tests look at: the files, the shell's items and folder windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/driver/driver.h"

namespace quib::test {

extern const wchar_t* const Caption;
// Below HKEY_LOCAL_MACHINE, in the 32-bit view: the entry in the list of installed programs.
extern const wchar_t* const UninstallKey;

struct FileRow {
    const wchar_t* source;
    const wchar_t* target;
};
// The file table: each file's name on the medium and in the destination.
extern const FileRow Rows[33];

std::string readBytes(const std::wstring& path);
bool exists(const std::wstring& path);
// The window with the keyboard focus in the thread of window.
HWND focusIn(HWND window);

struct Shortcut {
    std::wstring path, workingDirectory;
};
Shortcut readShortcut(const std::wstring& file);

// The shell starts a shortcut's program without handing out its process:
// ends every process whose program lies in folder.
void endProgramsIn(const std::wstring& folder);

class Installer : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool copyFrom(const wchar_t* medium, const wchar_t* name) const;
    static std::wstring installationNote();

    // Starts the installer from the medium copy and waits for its window.
    void start();
    HWND button(const wchar_t* caption) const;
    void setDestination(const std::wstring& destination) const;
    MessageBoxInfo expectBox(const std::wstring& text) const;
    // After an installation stopped by an error: the error box answered, the window takes
    // input again, the copy notice is gone and setup has not run.
    void expectTheWayOut(const MessageBoxInfo& error) const;

    // Installs into destination, a folder not there yet: OK, yes to creating the folder,
    // Japan chosen and saved in the setup it starts, then the end box, which has the keyboard,
    // answered with Enter; waits for its exit.
    void installChoosingJapan(const std::wstring& destination);
    // Presses Browse and waits for the browse window, its Edit1 and drive selector.
    void openBrowse();
    void cancelBrowse() const;
    // Picks a drive in the selector with its letter key, as a user does.
    void chooseDrive(wchar_t letter) const;
    // Opens the subfolder name of the list's folder, with a double click on its row.
    void openFolderInList(const std::wstring& name) const;
    // The folder the browse window's list has open: the text of its selected row.
    std::wstring openListRow() const;

    std::wstring copy, testRoot, startupItem;
    // The item the installer makes for every user, in their common start-up folder.
    std::wstring commonStartupItem;
    // The installation got to the start-up entry, where the shell opens its folder windows.
    bool groupShown = false;
    std::unique_ptr<Process> installer;
    HWND browse = nullptr;
    HWND edit = nullptr;
    HWND drives = nullptr;
    HWND form = nullptr;
    HWND field = nullptr;
};

}  // namespace quib::test
