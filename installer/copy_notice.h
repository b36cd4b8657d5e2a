#pragma once
// TForm3 of unit Unit3: the copy notice, shown while the files are copied. It takes no input.
#include <windows.h>

#include "ui/label.h"
#include "ui/window.h"

namespace quib::installer {

class TForm3 : public ui::Window {
public:
    ui::TLabel Label1;

    // Created hidden, above owner.
    void Create(HWND owner);
    // Shown and painted at once: no messages are handled while the files are copied.
    void show();
    void hide();

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDpiChanged() override;

private:
    void fitLabel();
};

}  // namespace quib::installer
