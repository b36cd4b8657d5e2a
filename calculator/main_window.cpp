#include "calculator/main_window.h"

#include <exception>
#include <optional>
#include <utility>

#include "calculator/core/currency.h"
#include "calculator/core/fpu.h"
#include "calculator/info_window.h"
#include "calculator/core/key_table.h"
#include "common/errors.h"
#include "ui/clipboard.h"
#include "ui/dispatch.h"
#include "ui/folders.h"
#include "ui/hide_task.h"
#include "ui/monitors.h"
#include "ui/tab_order.h"
#include "ui/text.h"

namespace quib::calculator {

namespace {

using namespace ui;

constexpr wchar_t className[] = L"TForm1";
// Posted at activation, so the settings are applied once activation is complete.
constexpr UINT activatedMessage = WM_APP + 10;

// In designed pixels, as every number of the strip.
constexpr int designedLeft = 529, designedTop = 132, designedWidth = 120, designedHeight = 217;
constexpr int appliedWidth = 103;
constexpr WPARAM dragCommand = SC_MOVE | HTCAPTION;  // 0xF012

// How a button's face is drawn.
enum class Face {
    Raised,     // shaded left to right, one-pixel bevel
    Strip,      // shaded top to bottom, no bevel
    FlatStrip,  // as Strip, and flat
};

struct CaptionFont {
    TColor colour;
    bool bold;
    int height;
};
constexpr CaptionFont bold{clWindowText, true, 11};
constexpr CaptionFont bold19{clWindowText, true, 19};
constexpr CaptionFont bold21{clWindowText, true, 21};
constexpr CaptionFont whiteRegular{clWhite, false, 11};
constexpr CaptionFont whiteBold{clWhite, true, 11};
constexpr CaptionFont yellowBold{clYellow, true, 11};

// The button group whose three colours the settings file gives.
constexpr std::optional<ButtonGroup> none{};
constexpr std::optional<ButtonGroup> number{ButtonGroup::Number};
constexpr std::optional<ButtonGroup> calculation{ButtonGroup::Calculation};
constexpr std::optional<ButtonGroup> memory{ButtonGroup::Memory};
constexpr std::optional<ButtonGroup> clear{ButtonGroup::Clear};

struct ButtonDesign {
    using Button = TBI_GradientButton TForm1::*;
    Button button;
    const wchar_t* caption;
    int left, top, width, height;
    TColor light, shadow;
    Face face;
    CaptionFont font;
    std::optional<ButtonGroup> group;
    // What a press of any mouse button sends: the button's BI_GradientButtonNMouseDown.
    Command command;
    // Only these show tooltips; the part before the bar is the tooltip.
    const wchar_t* hint;
};

// clang-format off
const ButtonDesign buttons[] = {
//   control                        caption                 left  top  size    light     shadow   face             font          group        command              hint
    {&TForm1::BI_GradientButton24,  L"QuibCalc V1.0      ",   0,  -2, 81, 25, clSilver, clBlack, Face::Strip,     whiteRegular, none,        Command::None,       nullptr},
    {&TForm1::BI_GradientButton25,  L"X",                    80,  -2, 25, 25, clSilver, clBlack, Face::FlatStrip, whiteBold,    none,        Command::None,       L"Hide|Hide"},
    {&TForm1::BI_GradientButton26,  L"S",                    84,  43, 19, 24, clBlue,   clGray,  Face::Raised,    yellowBold,   none,        Command::None,       L"SET|SET"},
    {&TForm1::BI_GradientButton22,  L"ST",                    0,  67, 25, 25, clBlue,   clGray,  Face::Raised,    bold,         memory,      Command::Store,      L"Store Number|Store Number"},
    {&TForm1::BI_GradientButton23,  L"RC",                   26,  67, 25, 25, clBlue,   clGray,  Face::Raised,    bold,         memory,      Command::Recall,     L"Recall stored number|Recal stored number"},
    {&TForm1::BI_GradientButton21,  L"C",                    52,  67, 25, 25, clRed,    clGray,  Face::Raised,    bold,         clear,       Command::Clear,      L"Clear|Clear"},
    {&TForm1::BI_GradientButton20,  L"AC",                   78,  67, 25, 25, clRed,    clGray,  Face::Raised,    bold,         clear,       Command::ClearAll,   L"Clear all|Clear all"},
    {&TForm1::BI_GradientButton19,  L"x\u00B2",               0,  92, 25, 25, clYellow, clGray,  Face::Raised,    bold,         calculation, Command::Square,     nullptr},
    {&TForm1::BI_GradientButton18,  L"%",                    26,  92, 25, 25, clYellow, clGray,  Face::Raised,    bold,         calculation, Command::Percent,    nullptr},
    {&TForm1::BI_GradientButton17,  L"/",                    52,  92, 25, 25, clYellow, clGray,  Face::Raised,    bold,         calculation, Command::Divide,     nullptr},
    {&TForm1::BI_GradientButton16,  L"x",                    78,  92, 25, 25, clYellow, clGray,  Face::Raised,    bold,         calculation, Command::Multiply,   nullptr},
    {&TForm1::BI_GradientButton8,   L"7",                     0, 117, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit7,     nullptr},
    {&TForm1::BI_GradientButton9,   L"8",                    26, 117, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit8,     nullptr},
    {&TForm1::BI_GradientButton10,  L"9",                    52, 117, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit9,     nullptr},
    {&TForm1::BI_GradientButton15,  L"-",                    78, 117, 25, 25, clYellow, clGray,  Face::Raised,    bold19,       calculation, Command::Subtract,   nullptr},
    {&TForm1::BI_GradientButton5,   L"4",                     0, 142, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit4,     nullptr},
    {&TForm1::BI_GradientButton6,   L"5",                    26, 142, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit5,     nullptr},
    {&TForm1::BI_GradientButton7,   L"6",                    52, 142, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit6,     nullptr},
    {&TForm1::BI_GradientButton14,  L"+",                    78, 142, 25, 25, clYellow, clGray,  Face::Raised,    bold,         calculation, Command::Add,        nullptr},
    {&TForm1::BI_GradientButton2,   L"1",                     0, 167, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit1,     nullptr},
    {&TForm1::BI_GradientButton3,   L"2",                    26, 167, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit2,     nullptr},
    {&TForm1::BI_GradientButton4,   L"3",                    52, 167, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit3,     nullptr},
    {&TForm1::BI_GradientButton13,  L"=",                    78, 167, 25, 50, clLime,   clGray,  Face::Raised,    bold19,       calculation, Command::Equals,     nullptr},
    {&TForm1::BI_GradientButton1,   L"0",                     0, 192, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::Digit0,     nullptr},
    {&TForm1::BI_GradientButton11,  L".",                    26, 192, 25, 25, clWhite,  clGray,  Face::Raised,    bold21,       number,      Command::Comma,      nullptr},
    {&TForm1::BI_GradientButton12,  L"+/-",                  52, 192, 25, 25, clWhite,  clGray,  Face::Raised,    bold,         number,      Command::PlusMinus,  nullptr},
};
// clang-format on

// The tooltip of the national flag, by country index; entry 0, the Euro, has none.
// clang-format off
const std::array<std::wstring, CountryCount> nationalHints = {
    L"",                                      // 0 Euro
    L"BFR|BFR",                               // 1 Belgium
    L"DM|DM",                                 // 2 Germany
    L"FMK|FMK",                               // 3 Finland
    L"FF|FF",                                 // 4 France
    L"IRP|IRP",                               // 5 Ireland
    L"LIT|LIT",                               // 6 Italy
    L"LFR|LFR",                               // 7 Luxembourg
    L"HFL|HFL",                               // 8 Netherlands
    L"\u00D6S|\u00D6S",                       // 9 Austria
    L"ESC|ESC",                               // 10 Portugal
    L"PTA|PTA",                               // 11 Spain
    L"GBP|GBP",                               // 12 England
    L"YEN|YEN",                               // 13 Japan
    L"USD|USD",                               // 14 USA
    L"\u0394\u03C1\u03C7|\u0394\u03C1\u03C7", // 15 Greece, drachma
    L"SIT|SIT",                               // 16 Slovenia, tolar
    L"C\u00A3|C\u00A3",                       // 17 Cyprus, pound
    L"Lm|Lm",                                 // 18 Malta, lira
    L"Sk|Sk",                                 // 19 Slovakia, koruna
    L"kr|kr",                                 // 20 Estonia, kroon
    L"Ls|Ls",                                 // 21 Latvia, lats
    L"Lt|Lt",                                 // 22 Lithuania, litas
    L"kn|kn",                                 // 23 Croatia, kuna
    L"\u043B\u0432|\u043B\u0432",             // 24 Bulgaria, lev
};
// clang-format on

RECT windowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// The user's decimal separator; "." when it is not one plain character.
char regionalDecimalSeparator() {
    wchar_t text[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text / sizeof text[0]);
    if (length == 2 && text[0] > L' ' && text[0] < 0x7F) return static_cast<char>(text[0]);
    return '.';
}

// A paint that draws nothing: the window is validated and its background erased.
void paintNothing(HWND window) { PaintDC paint(window); }

}  // namespace

TForm1::TForm1(std::wstring programFolder, HelpFile& help) : programFolder_(std::move(programFolder)), help_(help) {}

void TForm1::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    createWindow({className, Painting::BySystem, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                  LoadIconW(instance, L"MAINICON")},
                 Caption, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST,
                 {designedLeft, designedTop, designedWidth, designedHeight}, nullptr);
    THideTask::apply(hwnd);
    // The icon first: it is what the user sees of the calculator, which starts beyond the
    // screen edge. Its messages wait in the queue until the loop runs.
    mdTray1.Icon = loadNotificationAreaIcon(instance, L"MAINICON");
    mdTray1.Hint = L"QuibCalculator";
    // The user comes to the strip through the notification area; the keyboard goes back past it.
    mdTray1.onLeftDown = [this] { executeFromTray(); };
    mdTray1.onLeftDoubleClick = [this] { executeFromTray(); };
    mdTray1.onRightDown = [this] {
        keyboardReturn_.notePassage(GetForegroundWindow());
        PopupMenu1.popupAtCursor(hwnd);
    };
    mdTray1.onKeySelect = [this] { executeFromTray(); };
    mdTray1.onContextMenu = [this](POINT at) {
        keyboardReturn_.notePassage(GetForegroundWindow());
        if (!PopupMenu1.popupFromKeyboard(hwnd, at)) mdTray1.setFocus();
    };
    mdTray1.Create(hwnd);
    readDecimalSeparator();

    PopupMenu1.Items = {
        {L"Execute", [this] { Execute1Click(); }},  // Execute1
        {L"-", nullptr},                            // N1
        {L"Setup", [this] { Setup1Click(); }},      // Setup1
        {L"-", nullptr},                            // N3
        {L"Help", [this] { Help1Click(); }},        // Help1
        {L"About", [this] { About1Click(); }},      // About1
        {L"-", nullptr},                            // N2
        {L"Exit", [this] { Exit1Click(); }},        // Exit1
    };

    // No change of directory, and a wait without handling messages.
    AppExec1.CommandLine = quotedPath(programFolder_ + L"\\setup.exe");

    FormCreate();
    created_ = true;
}

void TForm1::completeStart() {
    if (!created_ || started_) return;
    started_ = true;
    // The controls first, while the window is still hidden: made in a shown window, they
    // cost Wine three times as long. A box about the settings then finds them there, as a
    // reader does.
    createControls();
    useSettingsFolder();
    // The saved place, with the left edge kept to come back to: the strip stays beyond the
    // screen edge. One move for both. What the file does not give stays as designed.
    RECT designed = windowRect(hwnd);
    OffsetRect(&designed, savedLeft - designed.left, 0);
    const RECT saved = PosSaver1.restoredRect(hwnd, designed);
    savedLeft = saved.left;
    SetWindowPos(hwnd, nullptr, desktopRightEdge(), saved.top, saved.right - saved.left, saved.bottom - saved.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown as the loop runs, beyond the screen edge; its activation applies the settings.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Painted once here, where no one sees it: the first paint's one-time costs (fonts
    // realized, pictures first decoded) fall in this idle moment, not in the first show.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TForm1::createControls() {
    // Before they are made: a button that acts is a tab stop.
    BI_GradientButton24.onMouseMove = [this](WPARAM keys, int, int) { BI_GradientButton24MouseMove(keys); };
    BI_GradientButton25.onClick = [this] { BI_GradientButton25Click(); };
    BI_GradientButton26.onClick = [this] { BI_GradientButton26Click(); };
    for (const ButtonDesign& design : buttons) {
        TBI_GradientButton& button = this->*design.button;
        button.Caption = design.caption;
        button.Left = design.left;
        button.Top = design.top;
        button.Width = design.width;
        button.Height = design.height;
        button.LightColor = design.light;
        button.ShadowColor = design.shadow;
        button.Vertical = design.face != Face::Raised;
        button.BevelWidth = design.face == Face::Raised ? 1 : 0;
        button.Flat = design.face == Face::FlatStrip;
        button.FontColor = design.font.colour;
        button.FontBold = design.font.bold;
        button.FontHeight = design.font.height;
        if (design.hint) button.Hint = design.hint;
        if (design.command != Command::None)
            button.onMouseDown = [this, command = design.command](MouseButton) { send(command); };
        if (!design.hint) button.AccessibleName = widen(commandName(design.command));
        button.Shortcut = widen(commandShortcut(design.command));
        button.EnterPresses = false;  // Enter is = wherever the focus is
        button.Create(hwnd);
    }
    BI_GradientButton24.AccessibleName = L"QuibCalc V1.0";
    BI_GradientButton24.AccessibleRole = ROLE_SYSTEM_TITLEBAR;
    BI_GradientButton25.Shortcut = widen(commandShortcut(Command::Hide));

    AlignEdit1.Text = widen(engine_.displayText);
    AlignEdit1.Left = 0;
    AlignEdit1.Top = 24;
    AlignEdit1.Width = 105;
    AlignEdit1.Height = 21;
    AlignEdit1.Align = Alignment::Right;
    AlignEdit1.ReadOnly = true;
    AlignEdit1.Color = clBlack;
    AlignEdit1.FontColor = clLime;
    AlignEdit1.FontBold = true;
    AlignEdit1.ArrowCursor = true;
    AlignEdit1.ReaderName = L"Display";
    AlignEdit1.Create(hwnd);

    // Designed light and shadow colours: the button defaults.
    for (TBI_ImageButton* flag : {&BI_ImageButton1, &BI_ImageButton2}) {
        flag->Top = 45;
        flag->Width = 41;
        flag->Height = 22;
    }
    BI_ImageButton1.Name = L"Euro";
    BI_ImageButton1.Left = 0;
    BI_ImageButton1.Hint = L"Euro|Euro";
    BI_ImageButton1.setAccessibleName(widen(commandName(Command::Euro)));
    BI_ImageButton1.Shortcut = widen(commandShortcut(Command::Euro));
    BI_ImageButton1.onClick = [this] { BI_ImageButton1Click(); };
    BI_ImageButton1.EnterPresses = false;
    BI_ImageButton1.Create(hwnd);

    BI_ImageButton2.Name = L"National";
    BI_ImageButton2.Left = 42;
    BI_ImageButton2.Transparent = true;
    BI_ImageButton2.TransparentColor = clBlue;
    BI_ImageButton2.onClick = [this] { BI_ImageButton2Click(); };
    BI_ImageButton2.Shortcut = widen(commandShortcut(Command::Dm));
    BI_ImageButton2.EnterPresses = false;
    BI_ImageButton2.Create(hwnd);
}

void TForm1::FormCreate() {
    StartDirectory = currentDirectory();
    currencyHints = nationalHints;
    // The strip starts beyond the screen edge; completeStart reads its saved place, and
    // until then the designed left edge is the one to come back to.
    savedLeft = windowRect(hwnd).left;
    setLeft(desktopRightEdge());
}

void TForm1::FormActivate() {
    // Before completeStart there is no strip to apply the settings to; the activation that
    // its showing brings applies them. The error box's own loop still brings our repaints:
    // they start no further reads; nor do those of the wait for setup, which may be writing
    // the file.
    if (!started_ || isReportingError() || waitingForSetup_) return;
    // A lasting fault is reported once, not again at each activation that closing its box
    // brings about: again only after a success or when the fault differs.
    try {
        applySettings();
        lastReport_.clear();
    } catch (const std::exception& error) {
        std::string report = errorBoxText(error);
        if (report == lastReport_) return;
        lastReport_ = std::move(report);
        throw;
    }
}

// The program folder, or the user's own copy of the two files where the user cannot write
// the program folder; a damaged copy made anew is reported.
void TForm1::useSettingsFolder() {
    settingsPlace_ = resolveSettingsFolder(StartDirectory);
    settingsFile_ = narrow(settingsPlace_.folder + L"\\quibcalc.ini");
    PosSaver1.IniFile = settingsPlace_.folder + L"\\pos.ini";
    if (!settingsPlace_.renewedCopy.empty())
        reportError(AppError(ErrorKind::SettingsRenewed, narrow(settingsPlace_.renewedCopy)));
}

// Each step changes a control only when its value differs, so a repaint that applies
// the same settings again schedules no further repaint.
void TForm1::applySettings() {
    // A copy that could not be made at the start, made since (by setup): from now on it serves.
    if (awaitedCopyAppeared(settingsPlace_)) useSettingsFolder();
    restoreExtendedPrecision();  // the rate is read in 80 bits
    {
        // Each button paints once with all its new colours, not once for each.
        const DeferredRedraws deferred;
        loadCalculatorSettings(settingsFile_, engine_.decimalSeparator, settings_, *this);
    }
    BI_ImageButton1.loadPicture(flagPath(0));
    BI_ImageButton2.loadPicture(flagPath(settings_.countryIndex));
    BI_ImageButton2.loadHotPicture(flagPath(settings_.countryIndex));
    const RECT rect = windowRect(hwnd);
    if (rect.right - rect.left != appliedWidth_)
        SetWindowPos(hwnd, nullptr, 0, 0, appliedWidth_, rect.bottom - rect.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BI_ImageButton2.setHint(settings_.countryIndex < currencyHints.size() ? currencyHints[settings_.countryIndex]
                                                                          : std::wstring());
    BI_ImageButton2.setAccessibleName(L"Convert to " + widen(currencyName(static_cast<int>(settings_.countryIndex))));
}

void TForm1::onDpiChanged() { appliedWidth_ = scaled(appliedWidth); }

void TForm1::applyButtonColour(ButtonGroup group, ColourRole role, TColor colour) {
    for (const ButtonDesign& design : buttons) {
        if (design.group != group) continue;
        TBI_GradientButton& button = this->*design.button;
        // clang-format off
        switch (role) {
        case ColourRole::Light: button.setLightColor(colour); break;
        case ColourRole::Shadow: button.setShadowColor(colour); break;
        case ColourRole::Caption: button.setFontColor(colour); break;
        }
        // clang-format on
    }
}

std::wstring TForm1::flagPath(int countryIndex) const {
    return StartDirectory + L"\\images\\" + std::to_wstring(countryIndex) + L".bmp";
}

void TForm1::readDecimalSeparator() { engine_.decimalSeparator = regionalDecimalSeparator(); }

void TForm1::send(Command command) {
    completeStart();
    // clang-format off
    switch (command) {
    case Command::None: return;
    case Command::Help: return Help1Click();
    case Command::Hide: return hide();
    case Command::Copy: return copyDisplay();
    default: break;
    }
    // clang-format on
    // The display shows the engine's text, also when the operation fails after it has
    // changed the text.
    struct ShowAfterwards {
        TForm1& form;
        ~ShowAfterwards() { form.showDisplay(); }
    } showAfterwards{*this};
    restoreExtendedPrecision();
    if (command == Command::Paste)
        paste();
    else
        runCommand(command, engine_, settings_.rate);
}

void TForm1::showDisplay() { AlignEdit1.showResult(engine_.displayText); }

void TForm1::copyDisplay() { copyToClipboard(hwnd, widen(engine_.displayText)); }

// The clipboard's text without the blanks around it, taken as a number; any other text
// fails as a display that is no number does. The clipboard is read no further than a
// number with blanks around it reaches: a longer text is refused at once, unread, as one
// too long for a number. No text, or blanks only, changes nothing.
void TForm1::paste() {
    constexpr std::size_t readLimit = 256;
    const std::wstring text = clipboardText(hwnd, readLimit);
    if (text.size() > readLimit) throw AppError(ErrorKind::TooLongForANumber, {});
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return;
    engine_.enterNumber(narrow(text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1)));
}

void TForm1::FormKeyDown(WORD key) {
    const ui::Modifiers held = currentModifiers();
    if (key == VK_TAB) return moveFocusAlong(tabStops(), held.shift);
    const Command command = keyCommand(key, {held.shift, held.control, held.alt});
    keyTaken_ = command != Command::None;
    send(command);
}

void TForm1::FormKeyPress(wchar_t character) {
    if (!keyTaken_) send(charCommand(character));
}

int TForm1::left() const { return windowRect(hwnd).left; }

void TForm1::setLeft(int left) {
    SetWindowPos(hwnd, nullptr, left, windowRect(hwnd).top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tab goes through the strip as it reads, after the display: row by row, left to right.
std::vector<HWND> TForm1::tabStops() const {
    std::vector<HWND> stops{AlignEdit1.hwnd, BI_GradientButton25.hwnd, BI_ImageButton1.hwnd, BI_ImageButton2.hwnd};
    for (const ButtonDesign& design : buttons) {
        const TBI_GradientButton& button = this->*design.button;
        if (design.button != &TForm1::BI_GradientButton25 && (GetWindowLongW(button.hwnd, GWL_STYLE) & WS_TABSTOP))
            stops.push_back(button.hwnd);
    }
    return stops;
}

// Beyond the right edge of the whole desktop, so that no monitor shows it. Hidden already,
// it keeps the left edge to come back to: only a shown strip's place is one. The keyboard
// goes back to where it came from.
void TForm1::hide() {
    if (!hidden_) savedLeft = left();
    hidden_ = true;
    setLeft(desktopRightEdge());
    if (GetForegroundWindow() == hwnd) keyboardReturn_.handBack(hwnd);
}

// The strip starts beyond the screen edge, where no one sees it: after the one paint at the
// end of its start it paints again the first time it is shown, at once, before it comes on
// screen, and not while it waits unseen. A calculator started at log-on may sit in the tray
// all day.
void TForm1::leaveUnpainted() { RedrawWindow(hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN); }

// Back at savedLeft and the top edge where it is, moved the least that puts it wholly on
// the monitor it is most on (or the nearest, where that place lies on none: a monitor since
// unplugged, a lower resolution), inside its work area.
void TForm1::show() {
    completeStart();
    hidden_ = false;
    if (!shownOnce_) {
        shownOnce_ = true;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    RECT wanted = windowRect(hwnd);
    OffsetRect(&wanted, savedLeft - wanted.left, 0);
    const RECT shown = reachableRect(wanted);
    SetWindowPos(hwnd, nullptr, shown.left, shown.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The desktop has changed (another size, a monitor more or less): a hidden strip goes
// beyond the new right edge, where no monitor shows it, and a shown one wholly onto a
// monitor, as showing puts it.
void TForm1::followDesktop() {
    if (hidden_) return setLeft(desktopRightEdge());
    const RECT shown = reachableRect(windowRect(hwnd));
    SetWindowPos(hwnd, nullptr, shown.left, shown.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shown from the tray, the strip takes the keyboard, so that typing reaches it at once.
void TForm1::Execute1Click() {
    show();
    SetForegroundWindow(hwnd);
}

void TForm1::executeFromTray() {
    keyboardReturn_.notePassage(GetForegroundWindow());
    Execute1Click();
}

void TForm1::BI_GradientButton24MouseMove(WPARAM keys) {
    if (!(keys & MK_LBUTTON)) return;
    // The system moves the window with the mouse until the button is released.
    ReleaseCapture();
    SendMessageW(hwnd, WM_SYSCOMMAND, dragCommand, 0);
}

// setup may have made the user's copy: where it saved is where the next repaint reads.
// Once it has ended the strip takes the keyboard back where it is shown, and hands it on as
// hiding does where it is not.
void TForm1::Setup1Click() {
    waitingForSetup_ = true;
    try {
        AppExec1.execute();
    } catch (...) {
        waitingForSetup_ = false;
        throw;
    }
    waitingForSetup_ = false;
    useSettingsFolder();
    if (hidden_)
        keyboardReturn_.handBack(hwnd);
    else
        SetForegroundWindow(hwnd);
}

void TForm1::Help1Click() { help_.showContents(hwnd); }

void TForm1::About1Click() {
    if (infoWindow_) infoWindow_().showInfo();
}

void TForm1::Exit1Click() {
    show();
    PostQuitMessage(0);
    PosSaver1.save(hwnd);
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            keyboardReturn_.noteOwner(reinterpret_cast<HWND>(lParam));
            PostMessageW(hwnd, activatedMessage, 0, 0);
        }
        break;
    case activatedMessage:
        if (!started_) return 0;
        FormActivate();
        if (!shownOnce_) leaveUnpainted();
        return 0;
    case WM_PAINT:
        // Validated first, whether or not the settings are read.
        paintNothing(hwnd);
        FormActivate();
        return 0;
    case WM_SETTINGCHANGE:
        engine_.changeDecimalSeparator(regionalDecimalSeparator());
        showDisplay();
        break;
    // A screen reader asks for the strip: its controls are there for it.
    case WM_GETOBJECT:
        completeStart();
        break;
    // Sent to every top-level window when the desktop's size or its monitors change.
    case WM_DISPLAYCHANGE:
        followDesktop();
        break;
    case WM_CLOSE:
        Exit1Click();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::calculator
