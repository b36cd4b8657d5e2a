#pragma once
// TForm1: the configuration window. It holds a working copy of the whole settings file,
// lets the user change country, rates and button colours in it, and writes it back on OK.
#include <windows.h>

#include <optional>
#include <string>

#include "settings/core/settings.h"
#include "setup/color_dialog.h"
#include "setup/core/reference_rates.h"
#include "setup/rates_fetch.h"
#include "ui/gif_image.h"
#include "ui/align_edit.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/bi_button.h"
#include "ui/gdi.h"
#include "ui/image.h"
#include "ui/bi_gradient_button.h"
#include "ui/label.h"
#include "ui/label3d.h"
#include "ui/panel3d.h"
#include "ui/window.h"

namespace quib::setup {

class TForm1 : public ui::Window {
public:
    // Creates the window and its controls, runs FormCreate, then shows the window.
    void Create();

    ui::TPanel3D Panel3D1;
    // Not shown: they name the country list and the rate box for screen readers.
    ui::TLabel CountryLabel, RateLabel;
    ui::TComboBox ComboBox981;
    ui::TImage Image1;
    ui::TAlignEdit AlignEdit1;
    // "Today's rate", for the floating currencies, and the line that names the rate's source.
    ui::TButton Button3D3;
    ui::TLabel Label1;
    ui::TPanel3D Panel3D2;
    ui::TLabel3D Label3D1, Label3D2, Label3D3, Label3D4, Label3D5, Label3D6, Label3D7;
    ui::TBevel Bevel1, Bevel2, Bevel3, Bevel4, Bevel5;
    ui::TBI_Button BI_Button1, BI_Button2, BI_Button4, BI_Button5, BI_Button7, BI_Button8, BI_Button10, BI_Button11;
    ui::TBI_GradientButton BI_GradientButton1, BI_GradientButton2, BI_GradientButton3, BI_GradientButton4;
    ui::TGIFImage GIFImage1;
    ui::TButton Button3D1, Button3D2;
    TColorDialog ColorDialog1;
    RatesFetch RatesFetch1;

    void FormCreate();
    void ComboBox981Change();
    void AlignEdit1Change();
    void BI_Button1Click();
    void BI_Button2Click();
    void BI_GradientButton1Click();
    void BI_Button4Click();
    void BI_Button5Click();
    void BI_GradientButton2Click();
    void BI_Button7Click();
    void BI_Button8Click();
    void BI_GradientButton3Click();
    void BI_Button10Click();
    void BI_Button11Click();
    void BI_GradientButton4Click();
    void Button3D1Click();
    void Button3D2Click();
    void Button3D3Click();

private:
    void nameForReaders();

    // One row of the "Colors" panel: the group's three colours and the controls showing them.
    struct ColourRow {
        using Colour = TColor SetupSettings::*;
        Colour first;
        Colour second;
        Colour font;
        ui::TBI_Button& firstSwatch;
        ui::TBI_Button& secondSwatch;
        ui::TBI_GradientButton& test;
    };
    enum class Column { First, Second, Font };

    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void createControls();
    void pressFocusedButton();

    void chooseColour(ButtonGroup group, Column column);
    bool knownCountry() const;
    void showRate();
    void loadFlag();
    void takeReferenceRates(const ReferenceRates& rates);
    void showTodaysRate();

    std::string startDirectory_;
    // quibcalc.ini in the folder chosen at start: the program folder or the user's own copy.
    std::string settingsFile_;
    SetupSettings settings_;
    // The rates of the last fetch, which the floating currencies' rates then held.
    std::optional<ReferenceRates> fetched_;
    // clang-format off
    ColourRow rows_[4] = {
        {&SetupSettings::NumButt1, &SetupSettings::NumButt2, &SetupSettings::NumButt3, BI_Button1, BI_Button2,
         BI_GradientButton1},
        {&SetupSettings::CalButt1, &SetupSettings::CalButt2, &SetupSettings::CalButt3, BI_Button4, BI_Button5,
         BI_GradientButton2},
        {&SetupSettings::MemButt1, &SetupSettings::MemButt2, &SetupSettings::MemButt3, BI_Button7, BI_Button8,
         BI_GradientButton3},
        {&SetupSettings::CleButt1, &SetupSettings::CleButt2, &SetupSettings::CleButt3, BI_Button10, BI_Button11,
         BI_GradientButton4},
    };
    // clang-format on
};

}  // namespace quib::setup
