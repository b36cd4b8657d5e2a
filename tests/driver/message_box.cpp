#include "tests/driver/message_box.h"

#include <chrono>
#include <vector>

#include "tests/driver/pixels.h"
#include "tests/driver/text.h"
#include "tests/driver/window_search.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

constexpr int kTextId = 0xFFFF;

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool isMessageBox(HWND window) {
    if (!IsWindowVisible(window) || windowClass(window) != L"#32770") return false;
    bool hasText = false;
    for (HWND child : childrenOf(window)) {
        const std::wstring kind = windowClass(child);
        if (kind != L"Static" && kind != L"Button") return false;
        if (kind == L"Static" && GetDlgCtrlID(child) == kTextId) hasText = true;
    }
    return hasText;
}

HWND iconStatic(HWND box) {
    for (HWND child : childrenOf(box))
        if (windowClass(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child))
            return child;
    return nullptr;
}

}  // namespace

std::optional<MessageBoxInfo> findMessageBox(const Process& process) {
    for (HWND window : topLevelWindows(process))
        if (isMessageBox(window))
            return MessageBoxInfo{window, systemWindowText(window), windowText(GetDlgItem(window, kTextId))};
    return std::nullopt;
}

MessageBoxInfo waitForMessageBox(const Process& process, Millis timeout) {
    return *waitFor([&] { return findMessageBox(process); }, "a message box of process " + std::to_string(process.id()),
                    timeout);
}

void expectNoMessageBox(const Process& process, Millis during) {
    const auto end = std::chrono::steady_clock::now() + during;
    do {
        if (const auto box = findMessageBox(process))
            throw DriverError("unexpected message box \"" + narrow(box->caption) + "\": \"" + narrow(box->text) + "\"");
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < end);
}

bool hasButton(const MessageBoxInfo& box, int buttonId) {
    HWND button = GetDlgItem(box.window, buttonId);
    return button && windowClass(button) == L"Button" && IsWindowVisible(button);
}

void pressButton(const MessageBoxInfo& box, int buttonId) {
    if (!hasButton(box, buttonId))
        throw DriverError("the message box \"" + narrow(box.text) + "\" has no button " + std::to_string(buttonId));
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, buttonId)));
    waitUntilGone(box.window);
}

BoxIcon boxIcon(const MessageBoxInfo& box) {
    HWND icon = iconStatic(box.window);
    if (!icon) return BoxIcon::None;
    const RECT place = windowRect(icon);
    const struct {
        BoxIcon kind;
        LPCWSTR id;
    } candidates[] = {{BoxIcon::Stop, IDI_HAND},
                      {BoxIcon::Warning, IDI_EXCLAMATION},
                      {BoxIcon::Information, IDI_ASTERISK},
                      {BoxIcon::Question, IDI_QUESTION}};
    const auto shownIcon = [&]() -> std::optional<BoxIcon> {
        const Pixels shown = Pixels::fromScreen(place);
        for (const auto& candidate : candidates) {
            // The icon is drawn at its own size from the corner, over the box's background colour.
            Pixels drawn(shown.width(), shown.height(), shown.at(0, 0));
            drawn.drawIcon(LoadIconW(nullptr, candidate.id));
            if (drawn == shown) return candidate.kind;
        }
        return std::nullopt;
    };
    // A window just shown reaches the screen a little after its paint is done, so the screen
    // is read again until it shows a system icon or the time is up.
    try {
        return *waitFor(shownIcon, "a system icon");
    } catch (const DriverError&) {
        throw DriverError("the message box \"" + narrow(box.text) + "\" shows an icon that is none of the system's");
    }
}

}  // namespace quib::test
