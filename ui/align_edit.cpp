#include "ui/align_edit.h"

#include "ui/high_contrast.h"
#include "ui/key_press.h"
#include "ui/text.h"

namespace quib::ui {

namespace {

DWORD alignmentStyle(Alignment alignment) { return alignment == Alignment::Right ? ES_RIGHT : ES_LEFT; }

}  // namespace

void TAlignEdit::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    background_ = makeSolidBrush(Color);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | alignmentStyle(Align) | (ReadOnly ? ES_READONLY : 0);
    createSystemControl(L"EDIT", Text, style, WS_EX_CLIENTEDGE, {Left, Top, Width, Height}, parent);
}

void TAlignEdit::setText(const std::wstring& text) {
    if (!hwnd) {
        Text = text;
        return;
    }
    if (text == this->text()) return;
    SetWindowTextW(hwnd, text.c_str());
    if (!ReaderName.empty()) announceValueChange(hwnd);
}

void TAlignEdit::showResult(const std::wstring& text) {
    if (hwnd && !ReaderName.empty() && text == this->text()) return announceSameValue(hwnd);
    setText(text);
}

void TAlignEdit::showResult(const std::string& utf8) { showResult(widen(utf8)); }

bool TAlignEdit::describe(AccessibleDescription& description) const {
    if (ReaderName.empty()) return false;
    const std::wstring shown = text();
    description.role = ROLE_SYSTEM_STATICTEXT;
    description.name = ReaderName + L" is " + shown;
    description.value = shown;
    description.state = STATE_SYSTEM_READONLY;
    description.politeLiveRegion = true;
    return true;
}

void TAlignEdit::setText(const std::string& utf8) { setText(widen(utf8)); }

std::wstring TAlignEdit::text() const { return hwnd ? windowText(hwnd) : Text; }

std::string TAlignEdit::textUtf8() const { return narrow(text()); }

bool TAlignEdit::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // clang-format off
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {  // a read-only edit asks with this one
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const bool contrast = highContrast();
        SetTextColor(dc, colorRef(contrast ? schemeField.text : FontColor));
        SetBkColor(dc, colorRef(contrast ? schemeField.face : Color));
        result = reinterpret_cast<LRESULT>(contrast ? GetSysColorBrush(COLOR_WINDOW) : background_.get());
        return true;
    }
    case WM_COMMAND:  // only listens: the form hears the change too
        if (HIWORD(wParam) == EN_CHANGE && onChange) onChange();
        return false;
    }
    // clang-format on
    return false;
}

LRESULT TAlignEdit::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_SETCURSOR:
        if (ArrowCursor) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_GETDLGCODE: {
        // Without DLGC_HASSETSEL the dialog manager does not select the text on Tab.
        const LRESULT code = defaultProcessing(message, wParam, lParam) & ~DLGC_HASSETSEL;
        return code | (onEnter ? enterDialogCode(lParam) : 0);
    }
    case WM_KEYDOWN:
    case WM_CHAR:
        if (onEnter && followEnter(message, wParam, onEnter)) return 0;
        break;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::ui
