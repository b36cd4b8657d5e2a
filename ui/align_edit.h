#pragma once
// TAlignEdit: a real single-line EDIT control with an alignment, its own background and
// text colours and font (focused or not), an optional arrow pointer, and no automatic
// selection of its text. It colours itself: it listens to its parent's WM_CTLCOLOR*
// and EN_CHANGE messages through a subclass of the parent.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"

namespace quib::ui {

enum class Alignment { Left, Right };

class TAlignEdit {
public:
    std::wstring Text;  // the text at creation
    int Left = 0;
    int Top = 0;
    int Width = 105;
    int Height = 21;
    Alignment Align = Alignment::Left;
    bool ReadOnly = false;
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    // The normal arrow pointer instead of the text cursor.
    bool ArrowCursor = false;

    // Every change of the text, typed or set.
    std::function<void()> onChange;
    // Enter pressed in the box. When set, the box does nothing else with Enter.
    std::function<void()> onEnter;

    HWND hwnd = nullptr;

    TAlignEdit() = default;
    TAlignEdit(const TAlignEdit&) = delete;
    TAlignEdit& operator=(const TAlignEdit&) = delete;
    ~TAlignEdit();

    void Create(HWND parent);

    // Setting the text the box already shows changes nothing.
    void setText(const std::wstring& text);
    void setText(const std::string& utf8);
    std::wstring text() const;
    std::string textUtf8() const;

private:
    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    static LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);

    HWND parent_ = nullptr;
    Font font_;
    Brush background_;
};

}  // namespace quib::ui
