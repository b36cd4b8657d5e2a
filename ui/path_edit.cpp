#include "ui/path_edit.h"

#include <objbase.h>
#include <shlwapi.h>

namespace quib::ui {

TPathEdit::~TPathEdit() {
    // The field goes before COM, which its completion uses.
    if (hwnd) DestroyWindow(hwnd);
    if (comEntered_) CoUninitialize();
}

void TPathEdit::Create(HWND parent) {
    comEntered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    setFont(FontName, FontHeight, false);
    createSystemControl(L"EDIT", Text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                        {Left, Top, Width, Height}, parent);
    // Completion is a convenience: without it the field is a plain edit.
    SHAutoComplete(hwnd, SHACF_FILESYSTEM);
}

std::wstring TPathEdit::text() const { return hwnd ? windowText(hwnd) : Text; }

void TPathEdit::setText(const std::wstring& text) {
    if (hwnd) {
        SetWindowTextW(hwnd, text.c_str());
    } else {
        Text = text;
    }
}

bool TPathEdit::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    // Only listens: the form hears the change too.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && onChange) onChange();
    return false;
}

}  // namespace quib::ui
