#pragma once
// TAlignEdit: a real single-line EDIT control with an alignment, its own background and
// text colours and font (focused or not), an optional arrow pointer, and no automatic
// selection of its text. It colours itself and hears its own changes: the parent reflects
// its WM_CTLCOLOR* questions and EN_CHANGE notifications to it.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/alignment.h"
#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TAlignEdit : public Window {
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
    // Set for a read-only box that shows a result, such as a calculator's display: a screen
    // reader reads it as static text "ReaderName is TEXT" and announces every change of
    // the text, wherever its focus is. Empty: the system's own object for an edit box.
    std::wstring ReaderName;

    // Every change of the text, typed or set.
    std::function<void()> onChange;
    // Enter pressed in the box. When set, the box does nothing else with Enter.
    std::function<void()> onEnter;

    void Create(HWND parent);

    // Setting the text the box already shows changes nothing.
    void setText(const std::wstring& text);
    void setText(const std::string& utf8);
    std::wstring text() const;
    std::string textUtf8() const;

    bool describe(AccessibleDescription& description) const override;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    Brush background_;
};

}  // namespace quib::ui
