#include "setup/setup_window.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <variant>

#include "common/errors.h"
#include "settings/settings_folder_win.h"
#include "ui/dispatch.h"
#include "ui/dpi.h"
#include "ui/folders.h"
#include "ui/monitors.h"
#include "ui/text.h"

namespace quib::setup {

namespace {

constexpr wchar_t formClass[] = L"TForm1";
constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW;
// The window's place and outer size as designed; its client area is what the frame leaves
// at 96 dots per inch, and that is what a scale of the display enlarges.
constexpr int designedLeft = 199, designedTop = 111, designedWidth = 377, designedHeight = 333;
constexpr int fontHeight = 11;  // 8 point at 96 dots per inch

constexpr wchar_t todaysRateCaption[] = L"Today's rate";

// The country list: position k is country index k + 1; the Euro has no entry.
const wchar_t* const countries[] = {
    L"Belgium", L"Germany",  L"Finland",  L"France",  L"Ireland", L"Italy",     L"Luxembourg", L"Netherlands",
    L"Austria", L"Portugal", L"Spain",    L"England", L"Japan",   L"USA",       L"Greece",     L"Slovenia",
    L"Cyprus",  L"Malta",    L"Slovakia", L"Estonia", L"Latvia",  L"Lithuania", L"Croatia",    L"Bulgaria",
};
static_assert(std::size(countries) == CountryCount - 1);

using AnyControl = std::variant<ui::TPanel3D*, ui::TLabel*, ui::TComboBox*, ui::TImage*, ui::TAlignEdit*, ui::TLabel3D*,
                                ui::TBevel*, ui::TBI_Button*, ui::TBI_GradientButton*, ui::TGIFImage*, ui::TButton*>;

// One line of the window's control table. A label without a size is fitted to its caption.
struct ControlRow {
    AnyControl control;
    const HWND* parent;
    int left, top, width, height;
    const wchar_t* caption = nullptr;
};

template <class Control, class = void>
struct HasCaption : std::false_type {};
template <class Control>
struct HasCaption<Control, std::void_t<decltype(std::declval<Control&>().Caption)>> : std::true_type {};

void create(const ControlRow& row) {
    std::visit(
        [&row](auto* control) {
            using Control = std::remove_pointer_t<decltype(control)>;
            if constexpr (HasCaption<Control>::value) {
                if (row.caption) control->Caption = row.caption;
            }
            control->Left = row.left;
            control->Top = row.top;
            control->Width = row.width;
            control->Height = row.height;
            if constexpr (std::is_same_v<Control, ui::TLabel3D>) {
                if (row.width == 0) control->Size = ui::TLabel3D::Fit::Caption;
            }
            control->Create(*row.parent);
        },
        row.control);
}

// A system colour code becomes the colour's current plain value; a plain colour stays.
TColor plainColour(TColor colour) { return colour < 0 ? static_cast<TColor>(ui::colorRef(colour)) : colour; }

// The date in the user's long date format.
std::wstring longDate(const CalendarDate& date) {
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(date.year);
    day.wMonth = static_cast<WORD>(date.month);
    day.wDay = static_cast<WORD>(date.day);
    wchar_t text[128] = {};
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &day, nullptr, text, 128, nullptr);
    return length > 0 ? std::wstring(text, length - 1) : std::wstring();
}

}  // namespace

void TForm1::Create() {
    const SIZE frame = ui::frameAround({0, 0}, formStyle, 0, ui::designDpi);
    createWindow({formClass, ui::Painting::BySystem, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                 L"QuibCalculator Setup", formStyle, 0,
                 {designedLeft, designedTop, designedWidth - frame.cx, designedHeight - frame.cy}, nullptr);
    // At its designed place, or on the nearest monitor where that lies on none.
    RECT place;
    GetWindowRect(hwnd, &place);
    const RECT reachable = ui::reachableRect(place);
    if (!EqualRect(&place, &reachable))
        SetWindowPos(hwnd, nullptr, reachable.left, reachable.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    createControls();
    keepFocusOnActivation(ComboBox981.hwnd);
    ui::runGuarded([this] { FormCreate(); });
    ShowWindow(hwnd, SW_SHOWNORMAL);
}

void TForm1::createControls() {
    CountryLabel.Visible = false;
    RateLabel.Visible = false;
    ComboBox981.Items.assign(std::begin(countries), std::end(countries));
    ComboBox981.onChange = [this] { ComboBox981Change(); };
    AlignEdit1.FontHeight = fontHeight;
    AlignEdit1.onChange = [this] { AlignEdit1Change(); };
    for (ui::TBI_GradientButton* test :
         {&BI_GradientButton1, &BI_GradientButton2, &BI_GradientButton3, &BI_GradientButton4}) {
        test->FontHeight = fontHeight;
        test->FontBold = true;
    }
    GIFImage1.FileName = L"quib.gif";
    GIFImage1.Stretch = true;
    GIFImage1.Loop = ui::TGIFImage::LoopMode::AsFile;
    // As a dialog's default and cancel buttons: Enter is OK and Escape is Cancel wherever the
    // focus is, but on another button, which Enter presses.
    Button3D1.Id = IDOK;
    Button3D1.Default = true;
    Button3D1.onClick = [this] { Button3D1Click(); };
    Button3D2.Id = IDCANCEL;
    Button3D2.onClick = [this] { Button3D2Click(); };
    Button3D3.onClick = [this] { Button3D3Click(); };
    for (ui::TButton* button : {&Button3D1, &Button3D2, &Button3D3})
        button->onFocusChange = [this, button](bool focused) { showEnterButton(button->hwnd, focused); };
    for (const ColourRow& row : rows_) {
        for (ui::TBI_Button* swatch : {&row.firstSwatch, &row.secondSwatch})
            swatch->onFocusChange = [this, swatch](bool focused) { showEnterButton(swatch->hwnd, focused); };
        row.test.onFocusChange = [this, &row](bool focused) { showEnterButton(row.test.hwnd, focused); };
    }
    Label1.Align = ui::Alignment::Right;
    RatesFetch1.onFetched = [this](const ReferenceRates& rates) { takeReferenceRates(rates); };
    RatesFetch1.onEnd = [this] { SetWindowTextW(Button3D3.hwnd, todaysRateCaption); };

    BI_Button1.onClick = [this] { BI_Button1Click(); };
    BI_Button2.onClick = [this] { BI_Button2Click(); };
    BI_GradientButton1.onClick = [this] { BI_GradientButton1Click(); };
    BI_Button4.onClick = [this] { BI_Button4Click(); };
    BI_Button5.onClick = [this] { BI_Button5Click(); };
    BI_GradientButton2.onClick = [this] { BI_GradientButton2Click(); };
    BI_Button7.onClick = [this] { BI_Button7Click(); };
    BI_Button8.onClick = [this] { BI_Button8Click(); };
    BI_GradientButton3.onClick = [this] { BI_GradientButton3Click(); };
    BI_Button10.onClick = [this] { BI_Button10Click(); };
    BI_Button11.onClick = [this] { BI_Button11Click(); };
    BI_GradientButton4.onClick = [this] { BI_GradientButton4Click(); };

    // In creation order, which is also the keyboard's order.
    const HWND& form = hwnd;
    const HWND& country = Panel3D1.hwnd;
    const HWND& colors = Panel3D2.hwnd;
    // clang-format off
    const ControlRow table[] = {
        {&Panel3D1, &form, 8, 0, 353, 89, L"Country"},
        {&CountryLabel, &country, 0, 0, 0, 0, L"Country:"},
        {&ComboBox981, &country, 8, 16, 145, 21},
        {&Image1, &country, 176, 16, 41, 22},
        {&RateLabel, &country, 0, 0, 0, 0, L"Rate, units per Euro times 1,000,000:"},
        {&AlignEdit1, &country, 240, 16, 105, 21},
        {&Button3D3, &country, 240, 41, 105, 23, todaysRateCaption},
        {&Label1, &country, 8, 69, 337, 13},
        {&Panel3D2, &form, 8, 96, 353, 137, L"Colors"},
        {&Label3D5, &colors, 128, 16, 0, 0, L"1st Color"},
        {&Label3D6, &colors, 200, 16, 0, 0, L"2nd Color"},
        {&Label3D7, &colors, 272, 16, 0, 0, L"Font Color"},
        {&Label3D1, &colors, 8, 40, 0, 0, L"Number Buttons:"},
        {&Label3D2, &colors, 8, 64, 0, 0, L"Calculation Buttons:"},
        {&Label3D3, &colors, 8, 88, 0, 0, L"Memory Buttons:"},
        {&Label3D4, &colors, 8, 112, 0, 0, L"Clear Buttons:"},
        {&Bevel1, &colors, 7, 31, 338, 2},
        {&Bevel2, &colors, 7, 55, 338, 2},
        {&Bevel3, &colors, 7, 79, 338, 2},
        {&Bevel4, &colors, 7, 103, 338, 2},
        {&Bevel5, &colors, 7, 127, 338, 2},
        // Row by row, as Tab goes through them.
        {&BI_Button1, &colors, 128, 36, 41, 17},
        {&BI_Button2, &colors, 200, 36, 41, 17},
        {&BI_GradientButton1, &colors, 280, 36, 29, 17, L"Test"},
        {&BI_Button4, &colors, 128, 60, 41, 17},
        {&BI_Button5, &colors, 200, 60, 41, 17},
        {&BI_GradientButton2, &colors, 280, 60, 29, 17, L"Test"},
        {&BI_Button7, &colors, 128, 84, 41, 17},
        {&BI_Button8, &colors, 200, 84, 41, 17},
        {&BI_GradientButton3, &colors, 280, 84, 29, 17, L"Test"},
        {&BI_Button10, &colors, 128, 108, 41, 17},
        {&BI_Button11, &colors, 200, 108, 41, 17},
        {&BI_GradientButton4, &colors, 280, 108, 29, 17, L"Test"},
        {&GIFImage1, &form, 136, 240, 74, 58},
        {&Button3D1, &form, 8, 272, 75, 25, L"OK"},
        {&Button3D2, &form, 288, 272, 75, 25, L"Cancel"},
    };
    // clang-format on
    for (const ControlRow& row : table) create(row);
    EnableWindow(Button3D3.hwnd, FALSE);
    RatesFetch1.Create();
    nameForReaders();
}

// The swatches are named after their row and column for a screen reader, the test buttons
// (which choose the font colour) after the word they show and their row, the pictures after
// what they show.
void TForm1::nameForReaders() {
    const ui::TLabel3D* const groups[] = {&Label3D1, &Label3D2, &Label3D3, &Label3D4};
    for (std::size_t i = 0; i < std::size(rows_); ++i) {
        const std::wstring group = groups[i]->Caption.substr(0, groups[i]->Caption.find(L':'));
        rows_[i].firstSwatch.AccessibleName = group + L" " + Label3D5.Caption;
        rows_[i].secondSwatch.AccessibleName = group + L" " + Label3D6.Caption;
        std::wstring lowered = group;
        CharLowerBuffW(lowered.data(), static_cast<DWORD>(lowered.size()));
        rows_[i].test.AccessibleName = rows_[i].test.Caption + L" " + lowered;
    }
    Image1.AccessibleName = L"Flag of the selected country";
    GIFImage1.AccessibleName = L"Quib";
}

void TForm1::FormCreate() {
    // Loading
    startDirectory_ = ui::narrow(ui::currentDirectory());
    const SettingsPlace place = resolveSettingsFolder(ui::widen(startDirectory_));
    settingsFile_ = settingsFilePath(ui::narrow(place.folder));
    removeLeftoverTemporaries(place.folder);
    if (!place.renewedCopy.empty())
        ui::reportError(AppError(ErrorKind::SettingsRenewed, ui::narrow(place.renewedCopy)));
    loadSetupSettings(settingsFile_, settings_);

    // Showing
    ComboBox981.setItemIndex(knownCountry() ? settings_.countryIndex - 1 : -1);
    showRate();
    for (const ColourRow& row : rows_) {
        row.test.setLightColor(settings_.*row.first);
        row.test.setShadowColor(settings_.*row.second);
        showFontColour(row, settings_.*row.font);
        row.firstSwatch.setColor(settings_.*row.first);
        row.secondSwatch.setColor(settings_.*row.second);
    }
    loadFlag();
    ColorDialog1.Options = cdFullOpen | cdAnyColor;
}

void TForm1::ComboBox981Change() {
    settings_.countryIndex = static_cast<std::uint8_t>(ComboBox981.itemIndex() + 1);
    showRate();
    loadFlag();
}

void TForm1::AlignEdit1Change() {
    showTodaysRate();
    const std::int32_t rate = parseInteger(AlignEdit1.textUtf8());
    if (knownCountry()) settings_.rates[settings_.countryIndex] = rate;
}

void TForm1::BI_Button1Click() {
    chooseColour(ButtonGroup::Number, Column::First);
    settings_.NumButt1 = plainColour(settings_.NumButt1);
}

void TForm1::BI_Button2Click() { chooseColour(ButtonGroup::Number, Column::Second); }
void TForm1::BI_GradientButton1Click() { chooseColour(ButtonGroup::Number, Column::Font); }
void TForm1::BI_Button4Click() { chooseColour(ButtonGroup::Calculation, Column::First); }
void TForm1::BI_Button5Click() { chooseColour(ButtonGroup::Calculation, Column::Second); }
void TForm1::BI_GradientButton2Click() { chooseColour(ButtonGroup::Calculation, Column::Font); }
void TForm1::BI_Button7Click() { chooseColour(ButtonGroup::Memory, Column::First); }
void TForm1::BI_Button8Click() { chooseColour(ButtonGroup::Memory, Column::Second); }
void TForm1::BI_GradientButton3Click() { chooseColour(ButtonGroup::Memory, Column::Font); }
void TForm1::BI_Button10Click() { chooseColour(ButtonGroup::Clear, Column::First); }
void TForm1::BI_Button11Click() { chooseColour(ButtonGroup::Clear, Column::Second); }
void TForm1::BI_GradientButton4Click() { chooseColour(ButtonGroup::Clear, Column::Font); }

void TForm1::Button3D1Click() {
    saveSetupSettings(settingsFile_, settings_);
    RatesFetch1.abandon();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void TForm1::Button3D2Click() {
    RatesFetch1.abandon();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

// Pressed again while it fetches, it does nothing: one fetch at a time.
void TForm1::Button3D3Click() {
    RatesFetch1.start();
    SetWindowTextW(Button3D3.hwnd, L"Fetching...");
}

// All three floating currencies take the file's rates; the box shows the selected one's as
// if it had been typed.
void TForm1::takeReferenceRates(const ReferenceRates& rates) {
    fetched_ = rates;
    for (std::size_t i = 0; i < FloatingCurrencies.size(); ++i)
        settings_.rates[FloatingCurrencies[i].country] = rates.millionths[i];
    showRate();
}

// "Today's rate" serves the floating currencies alone; the line under it names the source
// while the box shows the fetched rate.
void TForm1::showTodaysRate() {
    const auto floating = floatingCurrencyOf(settings_.countryIndex);
    EnableWindow(Button3D3.hwnd, floating.has_value());
    const bool fetched = floating && fetched_ && AlignEdit1.text() == std::to_wstring(fetched_->millionths[*floating]);
    const std::wstring source = fetched ? L"ECB reference rate of " + longDate(fetched_->date) : std::wstring();
    SetWindowTextW(Label1.hwnd, source.c_str());
}

void TForm1::chooseColour(ButtonGroup group, Column column) {
    const ColourRow& row = rows_[static_cast<int>(group)];
    TColor& field = settings_.*(column == Column::First ? row.first : column == Column::Second ? row.second : row.font);
    // The dialog opens at the colour the control shows.
    ColorDialog1.Color = field;
    if (ColorDialog1.Execute(hwnd)) field = ColorDialog1.Color;
    // clang-format off
    switch (column) {
    case Column::First:
        row.firstSwatch.setColor(field);
        row.test.setLightColor(field);
        break;
    case Column::Second:
        row.secondSwatch.setColor(field);
        row.test.setShadowColor(field);
        break;
    case Column::Font:
        showFontColour(row, field);
        break;
    }
    // clang-format on
}

// A country index beyond the country table (the file holds 8 bits) has neither a rate
// nor a flag: it shows as no country and an empty rate box, and it is written back as it
// came unless the user picks a country.
bool TForm1::knownCountry() const { return settings_.countryIndex < CountryCount; }

void TForm1::showRate() {
    AlignEdit1.setText(knownCountry() ? std::to_wstring(settings_.rates[settings_.countryIndex]) : std::wstring());
    showTodaysRate();
}

void TForm1::loadFlag() {
    if (!knownCountry()) return;
    Image1.loadFromFile(ui::widen(startDirectory_) + L"\\images\\" + std::to_wstring(settings_.countryIndex) + L".bmp");
}

// The Test button's caption shows the font colour; a reader hears it as its value.
void TForm1::showFontColour(const ColourRow& row, TColor colour) {
    row.test.setFontColor(colour);
    row.test.AccessibleValue = ui::colourForReaders(colour);
}

// The default frame shows which button Enter presses: the focused push button, else OK.
// A button that loses the focus hands the frame to OK before the next one takes it.
void TForm1::showEnterButton(HWND button, bool focused) {
    Button3D1.setDefault(!focused || button == Button3D1.hwnd);
    Button3D2.setDefault(focused && button == Button3D2.hwnd);
    Button3D3.setDefault(focused && button == Button3D3.hwnd);
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case DM_GETDEFID:
        // The dialog manager's Enter: Cancel while it has the focus, otherwise OK. The other
        // buttons take Enter themselves, "Today's rate" as the default button while focused.
        return MAKELRESULT(GetFocus() == Button3D2.hwnd ? IDCANCEL : IDOK, DC_HASDEFID);
    case WM_COMMAND:
        // Enter on "Today's rate" as the default button: the dialog manager tells the form, not
        // the panel that reflects the button's notifications.
        if (reinterpret_cast<HWND>(lParam) == Button3D3.hwnd)
            return SendMessageW(Panel3D1.hwnd, message, wParam, lParam);
        break;
    case WM_DESTROY:
        RatesFetch1.abandon();
        PostQuitMessage(0);
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::setup
