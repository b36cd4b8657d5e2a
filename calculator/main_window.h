#pragma once
// TForm1: the calculator strip. Borderless, always on top, without a task-bar button;
// hidden by moving it beyond the right screen edge. It owns the engine, shows its
// displayText after every operation and applies the settings file at every activation
// and repaint.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calculator/core/commands.h"
#include "calculator/core/engine.h"
#include "calculator/help_file.h"
#include "settings/core/settings.h"
#include "settings/settings_folder_win.h"
#include "ui/app_exec.h"
#include "ui/align_edit.h"
#include "ui/bi_gradient_button.h"
#include "ui/bi_image_button.h"
#include "ui/keyboard_return.h"
#include "ui/pos_saver.h"
#include "ui/md_tray.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace quib::calculator {

class TForm2;

class TForm1 : public ui::Window, private ButtonColourSink {
public:
    static constexpr wchar_t Caption[] = L"Quib Calculator V1.0";

    TForm1(std::wstring programFolder, HelpFile& help);

    // Creates the window, hidden, and the tray icon, then runs FormCreate; the strip waits
    // for completeStart.
    void Create();
    // The rest of the start, once: the strip's controls, the settings folder, the saved
    // place, and the window shown beyond the screen edge, whose activation applies the
    // settings. The message loop runs it when it first finds nothing to do, so that the
    // start is over as soon as the tray icon is there; whatever needs the strip sooner
    // (Execute, a key, a screen reader) runs it first.
    void completeStart();
    // The info window shown by About, made by infoWindow when it is first wanted.
    void setInfoWindow(std::function<TForm2&()> infoWindow) { infoWindow_ = std::move(infoWindow); }

    // A press of any mouse button on a calculator button sends the command of its row in the
    // control table (its BI_GradientButtonNMouseDown); a key sends the command of the key
    // table. One function runs both.
    void send(Command command);

    void BI_ImageButton1Click() { send(Command::Euro); }
    void BI_ImageButton2Click() { send(Command::Dm); }

    void BI_GradientButton24MouseMove(WPARAM keys);
    void BI_GradientButton25Click() { send(Command::Hide); }
    void BI_GradientButton26Click() { Setup1Click(); }

    void FormCreate();
    void FormActivate();
    void FormKeyDown(WORD key);
    // The character a key types, for a key that FormKeyDown gave no meaning: the operators
    // and decimal keys of the main keyboard, whatever its layout. A key acts once.
    void FormKeyPress(wchar_t character);

    void Execute1Click();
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
    void onDpiChanged() override;

private:
    void createControls();

    void showDisplay();
    void copyDisplay();
    void paste();
    void useSettingsFolder();
    void applySettings();
    void applyButtonColour(ButtonGroup group, ColourRole role, TColor colour) override;
    void readDecimalSeparator();
    std::wstring flagPath(int countryIndex) const;

    void executeFromTray();
    std::vector<HWND> tabStops() const;
    void hide();
    void show();
    void followDesktop();
    void leaveUnpainted();
    void setLeft(int left);
    int left() const;

    const std::wstring programFolder_;
    HelpFile& help_;
    std::function<TForm2&()> infoWindow_;

    bool created_ = false;  // Create has run to its end
    bool started_ = false;  // completeStart has begun

    std::wstring StartDirectory;
    // The folder of quibcalc.ini and pos.ini, the program folder or the user's own copy,
    // and quibcalc.ini's path in it (UTF-8).
    SettingsPlace settingsPlace_;
    std::string settingsFile_;
    CalculatorEngine engine_;
    CalculatorSettings settings_;
    std::array<std::wstring, CountryCount> currencyHints;
    int savedLeft = 0;
    // Whether the strip is hidden beyond the desktop's right edge, as it starts.
    bool hidden_ = true;
    bool shownOnce_ = false;  // on screen at least once since the start
    bool keyTaken_ = false;   // the last key-down had a meaning of the key table
    bool waitingForSetup_ = false;
    // The width the settings give the window, at its scale.
    int appliedWidth_ = 0;
    // The error box text of the last settings fault reported; empty after a success.
    std::string lastReport_;

    ui::TPosSaver PosSaver1;
    ui::TmdTray mdTray1;
    ui::TPopupMenu PopupMenu1;
    ui::TAppExec AppExec1;
    ui::KeyboardReturn keyboardReturn_;
};

}  // namespace quib::calculator
