#include "tests/driver/accessibility.h"

#include <optional>
#include <string>

#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

VARIANT self() {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

std::wstring taken(BSTR text) {
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

long numberOf(const VARIANT& value) { return value.vt == VT_I4 ? value.lVal : -1; }

WinEventListener* listening = nullptr;

}  // namespace

AccessibleObject::AccessibleObject(HWND window) : comEntered_(SUCCEEDED(CoInitialize(nullptr))) {
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&object_));
    if (FAILED(found) || !object_) {
        if (comEntered_) CoUninitialize();
        throw DriverError("no accessible object for the window");
    }
}

AccessibleObject::~AccessibleObject() {
    object_->Release();
    if (comEntered_) CoUninitialize();
}

AccessibleInfo AccessibleObject::read() const {
    AccessibleInfo info;
    BSTR text = nullptr;
    object_->get_accName(self(), &text);
    info.name = taken(text);
    text = nullptr;
    object_->get_accValue(self(), &text);
    info.value = taken(text);
    text = nullptr;
    object_->get_accDefaultAction(self(), &text);
    info.defaultAction = taken(text);
    text = nullptr;
    object_->get_accKeyboardShortcut(self(), &text);
    info.shortcut = taken(text);
    VARIANT number{};
    if (SUCCEEDED(object_->get_accRole(self(), &number))) info.role = numberOf(number);
    VariantClear(&number);
    if (SUCCEEDED(object_->get_accState(self(), &number))) info.state = numberOf(number);
    VariantClear(&number);
    long left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(object_->accLocation(&left, &top, &width, &height, self())))
        info.location = {left, top, left + width, top + height};
    return info;
}

bool AccessibleObject::doDefaultAction() const { return object_->accDoDefaultAction(self()) == S_OK; }

bool AccessibleObject::takeFocus() const { return object_->accSelect(SELFLAG_TAKEFOCUS, self()) == S_OK; }

AccessibleInfo readAccessible(HWND window) { return AccessibleObject(window).read(); }

namespace {

BOOL CALLBACK addWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> descendants(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, addWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> ownControls(HWND parent) {
    std::vector<HWND> own;
    for (const HWND window : descendants(parent)) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name).rfind(L"Quib", 0) == 0) own.push_back(window);
    }
    return own;
}

namespace {

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

}  // namespace

std::vector<HWND> unnamedSystemControls(HWND parent) {
    std::vector<HWND> controls;
    for (const HWND window : descendants(parent)) {
        const std::wstring name = classOf(window);
        // The edit field inside a combo box is named with its combo box.
        const bool inCombo = lstrcmpiW(classOf(GetParent(window)).c_str(), L"ComboBox") == 0;
        for (const wchar_t* system : {L"Edit", L"ComboBox", L"ListBox"})
            if (lstrcmpiW(name.c_str(), system) == 0 && !inCombo) controls.push_back(window);
    }
    return controls;
}

std::wstring labelOf(HWND control) {
    for (HWND before = GetWindow(control, GW_HWNDPREV); before; before = GetWindow(before, GW_HWNDPREV)) {
        if (lstrcmpiW(classOf(before).c_str(), L"Static") == 0) {
            // "&" marks the access key; "&&" is a "&" of the text.
            const std::wstring text = windowText(before);
            std::wstring shown;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == L'&') ++i;
                if (i < text.size()) shown += text[i];
            }
            return shown;
        }
        if (GetWindowLongW(before, GWL_STYLE) & WS_TABSTOP) break;
    }
    return {};
}

WinEventListener::WinEventListener(const Process& process) : comEntered_(SUCCEEDED(CoInitialize(nullptr))) {
    listening = this;
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, process.id(), 0, WINEVENT_OUTOFCONTEXT);
    if (!hook_) throw DriverError("no event hook");
}

WinEventListener::~WinEventListener() {
    UnhookWinEvent(hook_);
    listening = nullptr;
    if (comEntered_) CoUninitialize();
}

void CALLBACK WinEventListener::onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD,
                                        DWORD) {
    if (!listening || objectId != OBJID_CLIENT) return;
    HeardEvent heard{event, window, objectId, {}, {}};
    IAccessible* object = nullptr;
    VARIANT child{};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, objectId, childId, &object, &child)) && object) {
        BSTR text = nullptr;
        object->get_accValue(child, &text);
        heard.value = taken(text);
        text = nullptr;
        object->get_accName(child, &text);
        heard.name = taken(text);
        object->Release();
        VariantClear(&child);
    }
    listening->heard_.push_back(heard);
}

namespace {

std::optional<HeardEvent> firstHeard(const std::vector<HeardEvent>& heard, DWORD event, HWND window,
                                     const std::wstring* value) {
    for (const HeardEvent& one : heard) {
        if (one.event == event && one.window == window && (!value || one.value == *value)) return one;
    }
    return std::nullopt;
}

void pumpEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

HeardEvent WinEventListener::waitForEvent(DWORD event, HWND window, const std::wstring& value, Millis timeout) {
    return waitFor(
               [&]() -> std::optional<HeardEvent> {
                   pumpEvents();
                   return firstHeard(heard_, event, window, &value);
               },
               "event " + std::to_string(event), timeout)
        .value();
}

HeardEvent WinEventListener::waitForEvent(DWORD event, HWND window, Millis timeout) {
    return waitFor(
               [&]() -> std::optional<HeardEvent> {
                   pumpEvents();
                   return firstHeard(heard_, event, window, nullptr);
               },
               "event " + std::to_string(event) + " from " + describeWindow(window), timeout)
        .value();
}

void WinEventListener::clear() {
    pumpEvents();
    heard_.clear();
}

int WinEventListener::count(DWORD event, HWND window) {
    pumpEvents();
    int found = 0;
    for (const HeardEvent& one : heard_) found += one.event == event && one.window == window;
    return found;
}

}  // namespace quib::test
