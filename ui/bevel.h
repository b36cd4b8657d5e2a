#pragma once
// TBevel: an etched horizontal separator line, the system's etched STATIC.
#include <windows.h>

#include "ui/window.h"

namespace quib::ui {

class TBevel : public Window {
public:
    int Left = 0, Top = 0, Width = 0, Height = 2;

    void Create(HWND parent);
};

}  // namespace quib::ui
