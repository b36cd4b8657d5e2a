#pragma once
// The folders a program starts from: its current directory and its own program file,
// each read at whatever length the system has it.
#include <string>

namespace quib::ui {

std::wstring currentDirectory();
std::wstring programFile();

}  // namespace quib::ui
