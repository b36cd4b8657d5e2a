#include "tests/driver/mouse.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/driver/settle.h"
#include "tests/driver/wait.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

struct ButtonCodes {
    UINT down, up, doubleClick;
    WPARAM heldFlag;
    DWORD inputDown, inputUp;
    WORD virtualKey;
};

ButtonCodes codes(MouseButton button) {
    // clang-format off
    switch (button) {
    case MouseButton::Right:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, MOUSEEVENTF_RIGHTDOWN,
                MOUSEEVENTF_RIGHTUP, VK_RBUTTON};
    case MouseButton::Middle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, MOUSEEVENTF_MIDDLEDOWN,
                MOUSEEVENTF_MIDDLEUP, VK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, MOUSEEVENTF_LEFTDOWN,
                MOUSEEVENTF_LEFTUP, VK_LBUTTON};
    }
    // clang-format on
}

LPARAM clientPosition(HWND window, std::optional<POINT> at) {
    POINT point;
    if (at) {
        point = *at;
    } else {
        RECT client{};
        GetClientRect(window, &client);
        point = centreOf(client);
    }
    return MAKELPARAM(point.x, point.y);
}

void post(HWND window, UINT message, WPARAM held, LPARAM position) {
    if (!PostMessageW(window, message, held, position))
        throw DriverError("could not post a mouse message to " + describeWindow(window));
}

INPUT mouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// Absolute coordinates run from 0 to 65536 across the screen; rounding up lands on the pixel itself.
INPUT moveInput(POINT screenPoint) {
    INPUT input = mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (screenPoint.x * 65536 + width - 1) / width;
    input.mi.dy = (screenPoint.y * 65536 + height - 1) / height;
    return input;
}

std::string pointText(POINT point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

void checkPointer(POINT screenPoint) {
    waitFor(
        [&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == screenPoint.x && now.y == screenPoint.y;
        },
        "the mouse pointer to reach " + pointText(screenPoint));
}

// Moves the pointer and then presses or releases a button, settling on the window under the pointer.
void buttonAt(POINT screenPoint, MouseButton button, bool down) {
    const ButtonCodes buttonCodes = codes(button);
    const std::vector<INPUT> inputs{moveInput(screenPoint),
                                    mouseInput(down ? buttonCodes.inputDown : buttonCodes.inputUp)};
    detail::sendMouseAndSettle(inputs, WindowFromPoint(screenPoint), buttonCodes.virtualKey, down);
    checkPointer(screenPoint);
}

struct LastClick {
    std::chrono::steady_clock::time_point at;
    MouseButton button;
};
std::optional<LastClick> lastClick;

// A click that follows another of the same button too soon would be taken as
// the second half of a double click.
void waitOutDoubleClickTime(MouseButton button) {
    if (!lastClick || lastClick->button != button) return;
    const auto apart = lastClick->at + Millis(GetDoubleClickTime() + 50);
    std::this_thread::sleep_until(apart);
}

void click(POINT screenPoint, MouseButton button) {
    buttonAt(screenPoint, button, true);
    lastClick = LastClick{std::chrono::steady_clock::now(), button};
    buttonAt(screenPoint, button, false);
}

}  // namespace

void postMouseDown(HWND window, MouseButton button, std::optional<POINT> at) {
    post(window, codes(button).down, codes(button).heldFlag, clientPosition(window, at));
    detail::settleWindow(window);
}

void postMouseUp(HWND window, MouseButton button, std::optional<POINT> at) {
    post(window, codes(button).up, 0, clientPosition(window, at));
    detail::settleWindow(window);
}

void postClick(HWND window, MouseButton button, std::optional<POINT> at) {
    const LPARAM position = clientPosition(window, at);
    post(window, codes(button).down, codes(button).heldFlag, position);
    post(window, codes(button).up, 0, position);
    detail::settleWindow(window);
}

void postDoubleClick(HWND window, MouseButton button, std::optional<POINT> at) {
    const ButtonCodes buttonCodes = codes(button);
    const LPARAM position = clientPosition(window, at);
    // The system turns a quick second press into a double click only for classes that ask for it.
    const bool takesDoubleClicks = (GetClassLongW(window, GCL_STYLE) & CS_DBLCLKS) != 0;
    post(window, buttonCodes.down, buttonCodes.heldFlag, position);
    post(window, buttonCodes.up, 0, position);
    post(window, takesDoubleClicks ? buttonCodes.doubleClick : buttonCodes.down, buttonCodes.heldFlag, position);
    post(window, buttonCodes.up, 0, position);
    detail::settleWindow(window);
}

void moveMouseTo(POINT screenPoint) {
    const INPUT move = moveInput(screenPoint);
    if (SendInput(1, const_cast<INPUT*>(&move), sizeof move) != 1) throw DriverError("the system took no mouse move");
    checkPointer(screenPoint);
    if (HWND under = WindowFromPoint(screenPoint)) detail::settleWindow(under);
}

void mouseDownAt(POINT screenPoint, MouseButton button) {
    waitOutDoubleClickTime(button);
    buttonAt(screenPoint, button, true);
    lastClick = LastClick{std::chrono::steady_clock::now(), button};
}

void mouseUpAt(POINT screenPoint, MouseButton button) { buttonAt(screenPoint, button, false); }

void clickAt(POINT screenPoint, MouseButton button) {
    waitOutDoubleClickTime(button);
    click(screenPoint, button);
}

void doubleClickAt(POINT screenPoint, MouseButton button) {
    waitOutDoubleClickTime(button);
    click(screenPoint, button);
    click(screenPoint, button);
}

}  // namespace quib::test
