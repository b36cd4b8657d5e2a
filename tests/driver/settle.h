#pragma once
// Waiting after input until the receiving program has handled it.
//
// WaitForInputIdle cannot tell this under Wine: once a program has waited for
// input, Wine reports it idle for good. Instead the driver attaches its thread
// to the input state of the thread that gets the keys. A key's state there
// changes only as that thread takes the key's messages out of its queue, so
// the driver sends one key event at a time and waits until the key shows as
// pressed or released; a WM_NULL sent after the last event returns once the
// thread has finished handling it. (Only the pressed state counts: the toggle
// state follows the system's as well, and attaching resets it.)
//
// Attaching resets the thread's key state (Num Lock included), so the driver
// attaches once to each thread that gets keys and stays attached.
#include <windows.h>

#include <vector>

namespace quib::test::detail {

// Sends key events one by one to the foreground window and waits, bounded,
// until its thread has handled them.
void sendKeysAndSettle(const std::vector<INPUT>& keyEvents);

// Sends real mouse input that ends by pressing or releasing `button` and goes
// to `receiver`, the window under the pointer; then waits until its thread has
// handled it. That thread is watched as above when the driver is attached to it
// already (it has the keyboard), and settled with settleWindow otherwise:
// attaching to it would reset its key state.
void sendMouseAndSettle(const std::vector<INPUT>& inputs, HWND receiver, WORD button, bool buttonDown);

// The state of a key (GetKeyState) as the foreground window's thread has it;
// the test's own thread does not follow the keys that programs receive.
SHORT foregroundKeyState(WORD virtualKey);

// Lets the thread of `window` handle what was posted to it. Posted messages
// leave no trace in the input state, so this is a round trip, a short pause
// and another round trip: enough for quick handlers; a test that must be sure
// waits for the effect it expects.
void settleWindow(HWND window);

}  // namespace quib::test::detail
