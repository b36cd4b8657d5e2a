#pragma once
// TForm1: the calculator strip. Borderless, always on top, without a task-bar button;
// hidden by moving it beyond the right screen edge. It owns the engine, shows its
// displayText after every operation and applies the settings file at every activation
// and repaint.
#include <windows.h>

#include <array>
#include <string>

#include "calculator/engine.h"
#include "calculator/help_file.h"
#include "settings/settings.h"
#include "ui/app_exec.h"
#include "ui/align_edit.h"
#include "ui/bi_gradient_button.h"
#include "ui/bi_image_button.h"
#include "ui/pos_saver.h"
#include "ui/md_tray.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace quib {

class TForm2;

class TForm1 : public ui::Window, private ButtonColourSink {
public:
    static constexpr wchar_t Caption[] = L"Quib Calculator V1.0";

    TForm1(std::wstring programFolder, HelpFile& help);

    // Creates the window, its controls and the tray icon, then runs FormCreate.
    void Create();
    // The info window shown by About.
    void setInfoWindow(TForm2& info) { infoWindow_ = &info; }

    // Each calls one operation of the engine.
    void BI_GradientButton1MouseDown() { run(&CalculatorEngine::zahl0); }
    void BI_GradientButton2MouseDown() { run(&CalculatorEngine::zahl1); }
    void BI_GradientButton3MouseDown() { run(&CalculatorEngine::zahl2); }
    void BI_GradientButton4MouseDown() { run(&CalculatorEngine::zahl3); }
    void BI_GradientButton5MouseDown() { run(&CalculatorEngine::zahl4); }
    void BI_GradientButton6MouseDown() { run(&CalculatorEngine::zahl5); }
    void BI_GradientButton7MouseDown() { run(&CalculatorEngine::zahl6); }
    void BI_GradientButton8MouseDown() { run(&CalculatorEngine::zahl7); }
    void BI_GradientButton9MouseDown() { run(&CalculatorEngine::zahl8); }
    void BI_GradientButton10MouseDown() { run(&CalculatorEngine::zahl9); }
    void BI_GradientButton11MouseDown() { run(&CalculatorEngine::komma); }
    void BI_GradientButton12MouseDown() { run(&CalculatorEngine::plusminus); }
    void BI_GradientButton13MouseDown() { run(&CalculatorEngine::gleich); }
    void BI_GradientButton14MouseDown() { run(&CalculatorEngine::plus); }
    void BI_GradientButton15MouseDown() { run(&CalculatorEngine::minus); }
    void BI_GradientButton16MouseDown() { run(&CalculatorEngine::mal); }
    void BI_GradientButton17MouseDown() { run(&CalculatorEngine::durch); }
    void BI_GradientButton18MouseDown() { run(&CalculatorEngine::prozent); }
    void BI_GradientButton19MouseDown() { run(&CalculatorEngine::xhoch2); }
    void BI_GradientButton20MouseDown() { run(&CalculatorEngine::allesloeschen); }
    void BI_GradientButton21MouseDown() { run(&CalculatorEngine::loeschen); }
    void BI_GradientButton22MouseDown() { run(&CalculatorEngine::speichern); }
    void BI_GradientButton23MouseDown() { run(&CalculatorEngine::abrufen); }
    void BI_ImageButton1Click();
    void BI_ImageButton2Click();

    void BI_GradientButton24MouseMove(WPARAM keys);
    void BI_GradientButton25Click() { hide(); }
    void BI_GradientButton26Click() { Setup1Click(); }

    void FormCreate();
    void FormActivate();
    void FormKeyDown(WORD key);

    void Execute1Click() { show(); }
    void Setup1Click();
    void Help1Click();
    void About1Click();
    void Exit1Click();

    // The strip's controls, as designed.
    ui::TBI_GradientButton BI_GradientButton1, BI_GradientButton2, BI_GradientButton3, BI_GradientButton4,
        BI_GradientButton5, BI_GradientButton6, BI_GradientButton7, BI_GradientButton8, BI_GradientButton9,
        BI_GradientButton10, BI_GradientButton11, BI_GradientButton12, BI_GradientButton13, BI_GradientButton14,
        BI_GradientButton15, BI_GradientButton16, BI_GradientButton17, BI_GradientButton18, BI_GradientButton19,
        BI_GradientButton20, BI_GradientButton21, BI_GradientButton22, BI_GradientButton23, BI_GradientButton24,
        BI_GradientButton25, BI_GradientButton26;
    ui::TBI_ImageButton BI_ImageButton1, BI_ImageButton2;
    ui::TAlignEdit AlignEdit1;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void createControls();

    // Runs one operation and shows the display text, also when the operation fails
    // after it has changed the text. Like the conversions and the settings read, it sets
    // the x87 precision again first.
    void run(void (CalculatorEngine::*operation)());
    void showDisplay();
    void applySettings();
    void applyButtonColour(ButtonGroup group, ColourRole role, TColor colour) override;
    void readDecimalSeparator();
    std::wstring flagPath(int countryIndex) const;

    void hide();
    void show();
    void setLeft(int left);
    int left() const;

    const std::wstring programFolder_;
    HelpFile& help_;
    TForm2* infoWindow_ = nullptr;

    std::wstring StartDirectory;
    // quibcalc.ini (UTF-8) in the folder chosen at start for it and pos.ini: the program
    // folder or the user's own copy.
    std::string settingsFile_;
    CalculatorEngine engine_;
    CalculatorSettings settings_;
    std::array<std::wstring, CountryCount> currencyHints;
    int savedLeft = 0;
    // The error box text of the last settings fault reported; empty after a success.
    std::string lastReport_;

    ui::TPosSaver PosSaver1;
    ui::TmdTray mdTray1;
    ui::TPopupMenu PopupMenu1;
    ui::TAppExec AppExec1;
};

}  // namespace quib
