#pragma once
// A run of the real setup.exe in a program folder of its own, with the settings file
// the test prepares, and the means to read and drive its window.
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {

// The values of a settings file in file order; settingsText lays them out as the
// programs write the file.
struct SettingsValues {
    long long country = 2;
    // NumButt1..3, CalButt1..3, MemButt1..3, CleButt1..3
    std::array<std::int32_t, 12> colours{16777215, 8421504, 0,        65535, 8421504, 0,
                                         16711680, 8421504, 16777215, 255,   8421504, 16777215};
    std::int32_t euro = 1000000;
    // BEF, DEM, ... USD, GRD, ... BGN: country indexes 1 to 24, the later ones at their fixed rates
    std::array<std::int32_t, 24> rates{40339900,  1955830,  5945730,   6559570,   787564,    1936270000,
                                       40339900,  2203710,  13760300,  200482000, 166386000, 710000,
                                       130000000, 1170000,  340750000, 239640000, 585274,    429300,
                                       30126000,  15646600, 702804,    3452800,   7534500,   1955830};

    std::int32_t& rate(int country) { return rates.at(static_cast<std::size_t>(country - 1)); }
};

// The first `lines` lines of the file, each ended by CR LF: 43 as setup writes it, 33
// as it was written before the countries that joined the Euro later.
std::string settingsText(const SettingsValues& values, int lines = 43);

enum class Row { Number, Calculation, Memory, Clear };
enum class Column { First, Second };

// The texts of the country list, by country index.
extern const wchar_t* const countryNames[25];

// setup's window, whether a test started setup or another program of the system did.
class SetupWindow {
public:
    // `owner` is setup's process or one that started it; `programFolder` holds the flags.
    SetupWindow(const Process& owner, std::wstring programFolder)
        : owner_(&owner), programFolder_(std::move(programFolder)) {}

    HWND form = nullptr;

    // Waits until the window shows, painted, and makes it the foreground window.
    void waitForWindow();

    // The control at a designed point of the window's client area, the innermost one.
    HWND controlAt(POINT clientPoint) const;
    // The controls, found where the window's layout puts them.
    HWND countryList() const;
    HWND flag() const;
    HWND rateBox() const;
    HWND todaysRateButton() const;
    HWND rateSource() const;  // the line under "Today's rate"
    HWND swatch(Row row, Column column) const;
    HWND testButton(Row row) const;
    HWND okButton() const;
    HWND cancelButton() const;

    std::wstring selectedCountry() const { return windowText(countryList()); }
    std::wstring rate() const { return windowText(rateBox()); }
    HWND focus() const;
    // Shows the flag bitmap of `country` from its top-left corner.
    bool showsFlag(int country) const;

    // Puts the keyboard in the rate box with all of its text selected.
    void selectRateText();
    // Types one key ('\b' is Backspace) into the focused control. When `error` is given,
    // expects the error box with that text and answers it; otherwise expects no box.
    void type(wchar_t key, const std::optional<std::string>& error = std::nullopt);
    // Opens the colour dialog with a click on `control`, enters `colour` and confirms it.
    void chooseColour(HWND control, COLORREF colour);

protected:
    SetupWindow() = default;
    void attach(const Process& owner, std::wstring programFolder) {
        owner_ = &owner;
        programFolder_ = std::move(programFolder);
    }

private:
    const Process* owner_ = nullptr;
    std::wstring programFolder_;
};

// setup started by the test in a program folder of its own.
class SetupSession : public SetupWindow {
public:
    // Starts setup in a folder holding the program, its flags and its animation but
    // `leftOut`, the settings file unless `settings` is empty, and the `extra` files.
    explicit SetupSession(const std::optional<std::string>& settings, const std::vector<std::wstring>& leftOut = {},
                          const std::vector<std::pair<std::wstring, std::string>>& extra = {});

    ProgramFolder folder;
    std::optional<Process> process;

    // Clicks "OK" or "Cancel" and waits until the program has ended.
    void pressOkAndWait();
    void pressCancelAndWait();
    std::string settingsFile() const { return folder.readFile(L"quibcalc.ini"); }
};

// A click posted to a window that the click closes, without the driver's settling:
// under Wine, waiting for an answer from a window that goes away takes seconds.
void clickAway(HWND window);

// Expects the standard error box of setup with `text` (the message and its full stop),
// then presses its OK.
void answerErrorBox(const Process& process, const std::string& text);

// A window's client area as the screen shows it.
Pixels shownPixels(HWND window);
bool uniform(const Pixels& pixels);

// `shown` lies much nearer to `expected` than to `other`: a point of a shading between them.
bool nearerTo(COLORREF shown, COLORREF expected, COLORREF other);

// The system's colour dialog as setup opens it.
class ColourDialog {
public:
    explicit ColourDialog(const Process& process);

    HWND window;
    // The colour its red, green and blue boxes show.
    COLORREF colour() const;
    // Opened out with the colour boxes, the values and "Add to Custom Colors".
    bool fullOpen() const;
    // Puts the colour into the red, green and blue boxes. They are set as window texts,
    // which the dialog takes as it takes typing: keys typed into these boxes stall the
    // driver's settling under Wine for seconds at a time.
    void enter(COLORREF colour);
    // The first custom colour, as its cell shows it.
    COLORREF firstCustomColour() const;
    void addToCustomColours();
    // Closes the dialog and waits until the handler that opened it has finished.
    void confirm();
    void cancel();

private:
    void close(int button);
};

}  // namespace quib::test
