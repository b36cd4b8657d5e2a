#pragma once
// The system's message boxes: a visible "#32770" dialog of the program that
// holds only static texts and buttons, its text in the static with id 0xFFFF.
#include <windows.h>

#include <optional>
#include <string>

#include "tests/driver/process.h"
#include "tests/driver/wait.h"

namespace quib::test {

struct MessageBoxInfo {
    HWND window;
    std::wstring caption;
    std::wstring text;
};

enum class BoxIcon { None, Stop, Warning, Information, Question };

std::optional<MessageBoxInfo> findMessageBox(const Process& process);
MessageBoxInfo waitForMessageBox(const Process& process, Millis timeout = kDefaultWait);
// Watches for `during` and throws, quoting the box, if a message box shows up.
void expectNoMessageBox(const Process& process, Millis during);

bool hasButton(const MessageBoxInfo& box, int buttonId);
// Presses the button with `buttonId` (IDOK, IDCANCEL, IDYES, ...) and waits until the box is gone.
void pressButton(const MessageBoxInfo& box, int buttonId);

// Which of the system's icons the box shows, told by comparing the pixels on
// screen with the system icons drawn the same way; the box must not be covered.
BoxIcon boxIcon(const MessageBoxInfo& box);

}  // namespace quib::test
