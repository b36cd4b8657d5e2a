// The installer's start: title, the installer window (which opens the shell's
// conversation and lays itself out), the hidden browse window and copy notice,
// then the message loop until the installer window closes.
#include <windows.h>

#include "installer/installer_window.h"
#include "installer/browse_window.h"
#include "installer/copy_notice.h"
#include "ui/dispatch.h"
#include "ui/system_library.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace quib;
    using namespace quib::installer;
    // DLLs loaded from here on, and those they load, come from the system folder only, never
    // from the program's folder or the current one.
    quib::ui::restrictDllSearch();
    ui::setApplicationTitle(L"Setup");

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    bool created = false;
    ui::runGuarded([&] {
        Form1.Create();
        created = true;
    });
    if (!created) return 1;
    Form2.Create(Form1);
    Form3.Create(Form1.hwnd);
    Form1.Form2 = &Form2;
    Form1.Form3 = &Form3;

    return ui::runMessageLoop(Form1.hwnd, nullptr, {Form1.hwnd, Form2.hwnd});
}
