#include "ui/path_edit.h"

#include <objbase.h>
#include <shlwapi.h>

#include "ui/dispatch.h"
#include "ui/subclass.h"

namespace quib::ui {

TPathEdit::~TPathEdit() {
    if (hwnd) DestroyWindow(hwnd);
    if (parent_) removeSubclass(parent_, parentProc, reinterpret_cast<UINT_PTR>(this));
    if (comEntered_) CoUninitialize();
}

void TPathEdit::Create(HWND parent) {
    comEntered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    parent_ = parent;
    font_ = makeFont(FontName, FontHeight, false);
    hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                           Left, Top, Width, Height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    addSubclass(hwnd, editProc, 0, reinterpret_cast<DWORD_PTR>(this));
    addSubclass(parent_, parentProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
    // Completion is a convenience: without it the field is a plain edit.
    SHAutoComplete(hwnd, SHACF_FILESYSTEM);
}

std::wstring TPathEdit::text() const {
    if (!hwnd) return Text;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TPathEdit::setText(const std::wstring& text) {
    if (hwnd) {
        SetWindowTextW(hwnd, text.c_str());
    } else {
        Text = text;
    }
}

LRESULT CALLBACK TPathEdit::parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) {
    auto* edit = reinterpret_cast<TPathEdit*>(self);
    switch (message) {
    case WM_COMMAND:
        if (edit->hwnd && reinterpret_cast<HWND>(lParam) == edit->hwnd && HIWORD(wParam) == EN_CHANGE &&
            edit->onChange)
            runGuarded(edit->onChange);
        break;
    case WM_NCDESTROY:
        removeSubclass(window, parentProc, id);
        edit->parent_ = nullptr;
        break;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

LRESULT CALLBACK TPathEdit::editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        removeSubclass(window, editProc, id);
        reinterpret_cast<TPathEdit*>(self)->hwnd = nullptr;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

}  // namespace quib::ui
