/*
 * Starts real programs through TAppExec and checks that execute waits for them and returns their
 * exit code, or throws an AppError when the start fails. The command line and directory are set
 * before the call. cmd serves as the program because it can exit with a chosen code and write out
 * its current directory.
 */
#include "ui/app_exec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "ui/tests/bitmap_test_files.h"
#include "ui/tests/ui_test_fixture.h"
#include "ui/text.h"

namespace quib::ui {
namespace {

using test::TempFolder;

TEST(AppExec, WaitsForTheProgramWithoutHandlingMessages) {
    test::TestWindow form;
    // Placed in this thread's queue beforehand; a wait that dispatched messages would have removed
    // it by the time of the check.
    PostMessageW(form.hwnd, WM_APP, 0, 0);
    TAppExec exec;
    exec.CommandLine = L"cmd /c exit 3";
    EXPECT_EQ(exec.execute(), 3u);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, form.hwnd, WM_APP, WM_APP, PM_REMOVE));  // still waiting in the queue
}

TEST(AppExec, StartsInTheGivenDirectory) {
    TempFolder folder;
    TAppExec exec;
    // The relative file name makes the output land in the directory the program started in.
    exec.CommandLine = L"cmd /c cd > here.txt";
    exec.Directory = folder.path();
    EXPECT_EQ(exec.execute(), 0u);
    const std::string here = test::readFile(folder.file(L"here.txt"));
    // Cuts the line end that cmd writes and ignores case, which does not distinguish Windows
    // paths.
    EXPECT_EQ(_stricmp(here.substr(0, here.find_first_of("\r\n")).c_str(), narrow(folder.path()).c_str()), 0) << here;
}

TEST(AppExec, AQuotedPathStartsAProgramFromAFolderWithBlanks) {
    TempFolder folder;
    const std::wstring program = folder.file(L"Quib Calculator\\setup.exe");
    // CopyFileW does not create missing folders.
    std::filesystem::create_directories(folder.file(L"Quib Calculator"));
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\cmd.exe").c_str(), program.c_str(), FALSE));
    EXPECT_EQ(quotedPath(program), L"\"" + program + L"\"");
    TAppExec exec;
    exec.CommandLine = quotedPath(program) + L" /c exit 4";
    EXPECT_EQ(exec.execute(), 4u);
}

TEST(AppExec, AProgramThatCannotStartThrowsTheSystemsReason) {
    TAppExec exec;
    exec.CommandLine = L"quib-no-such-program.exe";
    try {
        exec.execute();
        FAIL() << "started";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::ProcessStart);
        EXPECT_EQ(error.code(), ERROR_FILE_NOT_FOUND);
        const std::string text = errorBoxText(error);
        // The system's text, then the code; one full stop at the end, no line break.
        const std::string code = " (error 2).";
        // Keeps the unsigned subtractions below from wrapping and leaves a character in front of
        // the 11 of the code to look at.
        ASSERT_GT(text.size(), code.size() + 1) << text;
        EXPECT_EQ(text.substr(text.size() - code.size()), code) << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text[text.size() - code.size() - 1], '.') << text;
    }
}

}  // namespace
}  // namespace quib::ui
