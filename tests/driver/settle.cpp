#include "tests/driver/settle.h"

#include <string>

#include "tests/driver/wait.h"

namespace quib::test::detail {

namespace {

// A program that blocks (say, waiting for another program) is given this long, then left alone.
constexpr Millis kSettleLimit{3000};
// A key event that does not show in the key state by then was taken by a loop
// that leaves the state alone (a menu's, for one); the driver stops watching.
constexpr Millis kWatchLimit{500};
constexpr Millis kPostedPause{30};

// The thread the driver is attached to. Its handle stays open so that its id
// cannot pass to a new thread unnoticed once it has ended.
struct Attachment {
    DWORD thread = 0;
    HANDLE handle = nullptr;
};
Attachment attached;

DWORD threadOf(HWND window) { return window ? GetWindowThreadProcessId(window, nullptr) : 0; }

bool isAttachedTo(DWORD thread) {
    if (attached.thread && WaitForSingleObject(attached.handle, 0) != WAIT_TIMEOUT) {
        CloseHandle(attached.handle);
        attached = {};
    }
    return thread && thread == attached.thread;
}

bool attachTo(DWORD thread) {
    const DWORD self = GetCurrentThreadId();
    if (!thread || thread == self) return false;
    if (isAttachedTo(thread)) return true;
    if (attached.thread) {
        AttachThreadInput(self, attached.thread, FALSE);
        CloseHandle(attached.handle);
        attached = {};
    }
    HANDLE handle = OpenThread(SYNCHRONIZE, FALSE, thread);
    if (!handle) return false;
    if (!AttachThreadInput(self, thread, TRUE)) {
        CloseHandle(handle);
        return false;
    }
    attached = {thread, handle};
    return true;
}

bool answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(kSettleLimit.count()), &result) !=
           0;
}

void send(const std::vector<INPUT>& inputs) {
    if (inputs.empty()) return;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
    if (sent != inputs.size())
        throw DriverError("the system took " + std::to_string(sent) + " of " + std::to_string(inputs.size()) +
                          " input events");
}

// Sends `inputs` and watches the attached thread's input state until `key`
// reads pressed or released as asked; false when it never did in time.
bool sendAndWatch(const std::vector<INPUT>& inputs, WORD key, bool down) {
    send(inputs);
    const auto deadline = std::chrono::steady_clock::now() + kWatchLimit;
    while ((GetKeyState(key) < 0) != down) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(Millis(1));
    }
    return true;
}

}  // namespace

void sendKeysAndSettle(const std::vector<INPUT>& keyEvents) {
    HWND receiver = GetForegroundWindow();
    if (!attachTo(threadOf(receiver))) {
        send(keyEvents);
        if (receiver) settleWindow(receiver);
        return;
    }
    for (auto event = keyEvents.begin(); event != keyEvents.end(); ++event) {
        const WORD key = (event->ki.dwFlags & KEYEVENTF_UNICODE) ? VK_PACKET : event->ki.wVk;
        if (!sendAndWatch({*event}, key, !(event->ki.dwFlags & KEYEVENTF_KEYUP))) {
            send(std::vector<INPUT>(event + 1, keyEvents.end()));
            settleWindow(receiver);
            return;
        }
    }
    answers(receiver);
}

void sendMouseAndSettle(const std::vector<INPUT>& inputs, HWND receiver, WORD button, bool buttonDown) {
    if (isAttachedTo(threadOf(receiver))) {
        if (sendAndWatch(inputs, button, buttonDown))
            answers(receiver);
        else
            settleWindow(receiver);
        return;
    }
    send(inputs);
    if (receiver) settleWindow(receiver);
}

SHORT foregroundKeyState(WORD virtualKey) {
    attachTo(threadOf(GetForegroundWindow()));
    return GetKeyState(virtualKey);
}

void settleWindow(HWND window) {
    if (!answers(window)) return;
    std::this_thread::sleep_for(kPostedPause);
    answers(window);
}

}  // namespace quib::test::detail
