#include "ui/align_edit.h"

#include "ui/dispatch.h"
#include "ui/subclass.h"
#include "ui/text.h"

namespace quib::ui {

namespace {

DWORD alignmentStyle(Alignment alignment) { return alignment == Alignment::Right ? ES_RIGHT : ES_LEFT; }

}  // namespace

TAlignEdit::~TAlignEdit() {
    if (hwnd) DestroyWindow(hwnd);
    if (parent_ && IsWindow(parent_)) removeSubclass(parent_, parentProc, reinterpret_cast<UINT_PTR>(this));
}

void TAlignEdit::Create(HWND parent) {
    parent_ = parent;
    font_ = makeFont(FontName, FontHeight, FontBold);
    background_ = makeSolidBrush(Color);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | alignmentStyle(Align) |
                        (ReadOnly ? ES_READONLY : 0);
    hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Text.c_str(), style, Left, Top, Width, Height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    addSubclass(hwnd, editProc, 0, reinterpret_cast<DWORD_PTR>(this));
    addSubclass(parent, parentProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

void TAlignEdit::setText(const std::wstring& text) {
    if (!hwnd) {
        Text = text;
        return;
    }
    if (text == this->text()) return;
    SetWindowTextW(hwnd, text.c_str());
}

void TAlignEdit::setText(const std::string& utf8) { setText(widen(utf8)); }

std::wstring TAlignEdit::text() const {
    if (!hwnd) return Text;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string TAlignEdit::textUtf8() const { return narrow(text()); }

LRESULT CALLBACK TAlignEdit::parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self) {
    auto* edit = reinterpret_cast<TAlignEdit*>(self);
    const bool fromEdit = edit->hwnd && reinterpret_cast<HWND>(lParam) == edit->hwnd;
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:  // a read-only edit asks with this one
        if (fromEdit) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colorRef(edit->FontColor));
            SetBkColor(dc, colorRef(edit->Color));
            return reinterpret_cast<LRESULT>(edit->background_.get());
        }
        break;
    case WM_COMMAND:
        if (fromEdit && HIWORD(wParam) == EN_CHANGE && edit->onChange) runGuarded(edit->onChange);
        break;
    case WM_NCDESTROY:
        removeSubclass(window, parentProc, id);
        edit->parent_ = nullptr;
        break;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

LRESULT CALLBACK TAlignEdit::editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) {
    auto* edit = reinterpret_cast<TAlignEdit*>(self);
    switch (message) {
    case WM_SETCURSOR:
        if (edit->ArrowCursor) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_GETDLGCODE: {
        // Without DLGC_HASSETSEL the dialog manager does not select the text on Tab.
        LRESULT code = callNextSubclass(window, message, wParam, lParam) & ~DLGC_HASSETSEL;
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (edit->onEnter && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && edit->onEnter) {
            runGuarded(edit->onEnter);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' && edit->onEnter) return 0;
        break;
    case WM_NCDESTROY:
        removeSubclass(window, editProc, id);
        edit->hwnd = nullptr;
        break;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

}  // namespace quib::ui
