// QuibCalculator: the calculator strip with its tray icon.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "calculator/core/fpu.h"
#include "calculator/help_file.h"
#include "calculator/info_window.h"
#include "calculator/main_window.h"
#include "ui/dispatch.h"
#include "ui/folders.h"
#include "ui/just_one32.h"
#include "ui/system_library.h"

namespace {

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// The program's default title: its file name without extension, lower case after the
// first letter ("Quibcalculator").
std::wstring defaultTitle(const std::wstring& path) {
    std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    name = name.substr(0, name.find_last_of(L'.'));
    if (name.size() > 1) CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return name;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // DLLs loaded from here on, and those they load, come from the system folder only, never
    // from the program's folder or the current one.
    quib::ui::restrictDllSearch();
    if (!quib::calculator::setExtendedPrecision()) {
        MessageBoxW(nullptr, L"The floating-point unit cannot be set to 64-bit precision.", L"QuibCalculator",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    // Started at log-on the calculator gets no working directory: its files lie beside it.
    const std::wstring program = quib::ui::programFile();
    const std::wstring programFolder = folderOf(program);
    SetCurrentDirectoryW(programFolder.c_str());

    quib::ui::TJustOne32 justOne;
    justOne.Name = defaultTitle(program);
    justOne.Create();
    if (justOne.anotherInstanceRunning()) {
        quib::ui::TJustOne32::activateOther(quib::calculator::TForm1::Caption);
        return 0;
    }

    quib::ui::setApplicationTitle(L"QuibCalculator");
    quib::calculator::HelpFile help;
    help.FileName = programFolder + L"\\Quibcalc.chm";

    quib::calculator::TForm1 form1(programFolder, help);
    form1.Create();
    // The info window, its picture and its fonts are made at the first About, not at every
    // start: most starts never show it. It then joins the windows the loop treats as dialogs.
    std::vector<HWND> dialogWindows;
    std::optional<quib::calculator::TForm2> form2;
    form1.setInfoWindow([&]() -> quib::calculator::TForm2& {
        if (!form2) {
            form2.emplace(form1.hwnd, programFolder + L"\\quib.gif");
            try {
                form2->Create();
            } catch (...) {
                form2.reset();
                throw;
            }
            dialogWindows.push_back(form2->hwnd);
        }
        return *form2;
    });

    const auto keyPreview = [&form1](WORD key) { form1.FormKeyDown(key); };
    const auto charPreview = [&form1](wchar_t character) { form1.FormKeyPress(character); };
    return quib::ui::runMessageLoop(form1.hwnd, keyPreview, dialogWindows, charPreview,
                                    [&form1] { form1.completeStart(); });
}
