#pragma once
// TForm3: the copy notice, shown while the files are copied. It takes no input.
#include <windows.h>

#include "ui/gdi.h"

namespace quib {

class TForm3 {
public:
    HWND hwnd = nullptr;
    HWND Label1 = nullptr;

    TForm3() = default;
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;
    ~TForm3();

    // Created hidden, above owner.
    void Create(HWND owner);
    // Shown and painted at once: no messages are handled while the files are copied.
    void show();
    void hide();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ui::Font labelFont_;
    ui::Brush background_;
};

// Places a dialog-framed window of the given client size in the middle of the screen.
void centreOnScreen(HWND window, int clientWidth, int clientHeight);

}  // namespace quib
