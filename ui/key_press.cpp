/*
 * Turns key messages into button steps, with held_ carrying a Space press from key-down to key-up
 * or loss of focus, and recognises Enter for other controls.
 */
#include "ui/key_press.h"

namespace quib::ui {

namespace {

// Bit 30 of a key-down's lParam is set when the key was already down.
bool isRepeat(LPARAM flags) { return (flags & (1 << 30)) != 0; }

}  // namespace

KeyPress::Step KeyPress::follow(UINT message, WPARAM key, LPARAM flags, bool enterPresses) {
    // clang-format off
    switch (message) {
    case WM_KEYDOWN:
        if (isRepeat(flags)) return Step::None;
        if (key == VK_SPACE && !held_) {
            held_ = true;
            return Step::Press;
        }
        if (key == VK_RETURN && enterPresses) return Step::Click;
        return Step::None;
    case WM_KEYUP:
        // A Space that went down elsewhere, or was cancelled, comes up here without a click.
        if (key != VK_SPACE || !held_) return Step::None;
        held_ = false;
        return Step::Release;
    case WM_KILLFOCUS:
        if (!held_) return Step::None;
        held_ = false;
        return Step::Cancel;
    }
    // clang-format on
    return Step::None;
}

LRESULT KeyPress::dialogCode(LPARAM message, bool enterPresses) {
    return DLGC_BUTTON | (enterPresses ? enterDialogCode(message) : 0);
}

LRESULT enterDialogCode(LPARAM message) {
    const auto* msg = reinterpret_cast<const MSG*>(message);
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0;
}

bool followEnter(UINT message, WPARAM key, const std::function<void()>& onEnter) {
    if (message == WM_KEYDOWN && key == VK_RETURN) {
        onEnter();
        return true;
    }
    // The character that follows Enter's key-down is claimed too, without running onEnter a second
    // time.
    return message == WM_CHAR && key == L'\r';
}

}  // namespace quib::ui
