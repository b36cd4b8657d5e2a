#include "ui/tooltip.h"

#include <commctrl.h>

#include <map>

#include "ui/system_library.h"

namespace quib::ui {

namespace {

// Sized for every comctl32 version: without a manifest the older one refuses larger sizes.
TTTOOLINFOW toolOf(HWND control, std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    return tool;
}

// The common controls are loaded here, not at the program's start: the tooltips are all a
// program needs of them. They stay loaded for the tooltip windows to come. Only the system's
// copy is loaded, never one beside the program.
bool commonControlsReady() {
    static const bool ready = [] {
        const HMODULE library = loadSystemLibrary(L"comctl32.dll");
        if (!library) return false;
        using InitProc = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init =
            reinterpret_cast<InitProc>(reinterpret_cast<void (*)()>(GetProcAddress(library, "InitCommonControlsEx")));
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        return init && init(&classes);
    }();
    return ready;
}

HWND createTooltipWindow(HWND root) {
    if (!commonControlsReady()) return nullptr;
    // Always shown, also while the control's window is not the active one.
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// The tooltip window of control's top-level window, made on first use. It is owned by that
// window and goes with it; a remembered handle counts only while it is still that window's.
HWND sharedTooltipWindow(HWND control) {
    static std::map<HWND, HWND> tooltipWindows;
    const HWND root = GetAncestor(control, GA_ROOT);
    HWND& tooltip = tooltipWindows[root];
    if (!tooltip || !IsWindow(tooltip) || GetWindow(tooltip, GW_OWNER) != root) tooltip = createTooltipWindow(root);
    return tooltip;
}

}  // namespace

std::wstring shortHint(const std::wstring& hint) { return hint.substr(0, hint.find(L'|')); }

Tooltip::~Tooltip() {
    if (!hwnd || !IsWindow(hwnd)) return;
    std::wstring none;
    TTTOOLINFOW tool = toolOf(control_, none);
    SendMessageW(hwnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::set(HWND control, const std::wstring& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    control_ = control;
    if (!hwnd) return;
    std::wstring text = shortHint(hint_);
    TTTOOLINFOW tool = toolOf(control, text);
    SendMessageW(hwnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::mouseMoved(HWND control, WPARAM wParam, LPARAM lParam) {
    if (hwnd || hint_.empty()) return;
    control_ = control;
    std::wstring text = shortHint(hint_);
    TTTOOLINFOW tool = toolOf(control, text);
    hwnd = sharedTooltipWindow(control);
    if (!hwnd) return;  // no tooltips, but the control works on
    SendMessageW(hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tool follows later moves itself; this first one it has not seen.
    MSG move{control, WM_MOUSEMOVE, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(hwnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

}  // namespace quib::ui
