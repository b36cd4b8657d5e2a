#pragma once
// High contrast: whether the user has turned it on, and the system colours every window then
// draws in instead of its own. The system is asked once, when a window first wants to know,
// and again whenever a top-level window hears that the system's colours or settings changed
// (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE); between those it is a stored answer, so a paint
// costs nothing for it.
#include <windows.h>

#include "ui/gdi.h"

namespace quib::ui {

bool highContrast();
// Asks the system again; true when the answer changed.
bool refreshHighContrast();

// The system's answer: SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON. Alone in its own file
// (ui/high_contrast_system.cpp), so that a test program can link an answer of its own.
bool systemHighContrast();

// The colours of a face in high contrast.
struct SchemeColours {
    TColor face;
    TColor text;
};
// A button face: the button colours; pressed or focused, the highlight colours.
SchemeColours schemeButton(bool marked);
// The display and edit fields.
constexpr SchemeColours schemeField{clWindow, clWindowText};
// What windows and labels stand on.
constexpr SchemeColours schemeSurface{clBtnFace, clBtnText};

}  // namespace quib::ui
