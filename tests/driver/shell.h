#pragma once
// The system's shell: its folders, and what it leaves behind when a test makes it show a
// program group.
#include <string>

namespace quib::test {

// A shell folder by its CSIDL_ number, such as CSIDL_PROGRAMS.
std::wstring shellFolder(int folder);

// The shell shows a group in folder windows of a process of its own, each in its own
// time: waits for as many as are expected and ends them, and the system's menu builder
// with them, which a new shortcut below the Start Menu starts. They do not answer
// WM_CLOSE here, and would hold the test's output open. Returns how many it ended.
int endFolderWindows(int expected);

}  // namespace quib::test
