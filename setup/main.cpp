// setup: the configuration tool. Country, rates and the calculator's button colours,
// edited in a copy of quibcalc.ini and written back on OK.
#include <windows.h>

#include "setup/setup_window.h"
#include "ui/dispatch.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // DLLs loaded from here on, and those they load, come from the system folder only, never
    // from the program's folder or the current one.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    quib::ui::setApplicationTitle(L"QuibCalculator Setup");
    quib::setup::TForm1 Form1;
    Form1.Create();
    // The form's messages pass through the dialog manager, which moves the focus on Tab.
    return quib::ui::runMessageLoop(Form1.hwnd, {}, {Form1.hwnd});
}
