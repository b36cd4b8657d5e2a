/*
 * Drives setup's window from outside, as a user would, and builds the settings text that its
 * results are compared with. A session lays out a program folder, starts setup in it and attaches
 * to the process; waitForWindow comes next, because the controls are looked up from the form it
 * stores. Controls are found by their designed position in that form, so a change of layout has to
 * be followed here. Clicks on buttons that close their window are posted without waiting, and the
 * caller then waits for the effect. The colour dialog is handled by an object of its own, which
 * finds it, fills it in and closes it.
 */
#include "tests/setup/setup_session.h"

#include <colordlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quib::test {

// The index is the country's number. The rate keys below lack an entry for number 0, so country 1,
// Belgium, goes with rateKeys[0], and country 24, Bulgaria, with rateKeys[23].
const wchar_t* const countryNames[25] = {
    L"",           L"Belgium",     L"Germany",  L"Finland",  L"France", L"Ireland",  L"Italy",
    L"Luxembourg", L"Netherlands", L"Austria",  L"Portugal", L"Spain",  L"England",  L"Japan",
    L"USA",        L"Greece",      L"Slovenia", L"Cyprus",   L"Malta",  L"Slovakia", L"Estonia",
    L"Latvia",     L"Lithuania",   L"Croatia",  L"Bulgaria",
};

namespace {

// In the order of SettingsValues::colours, which is written with the same index.
const char* const colourKeys[] = {"NumButt1=", "NumButt2=", "NumButt3=", "CalButt1=", "CalButt2=", "CalButt3=",
                                  "MemButt1=", "MemButt2=", "MemButt3=", "CleButt1=", "CleButt2=", "CleButt3="};
const char* const rateKeys[] = {
    "BEF=", "DEM=", "FIM=", "FRF=", "IEP=", "ITL=", "LXF=", "NLG=", "ATS=", "PTE=", "ESP=", "GBP=",
    "JPY=", "USD=", "GRD=", "SIT=", "CYP=", "MTL=", "SKK=", "EEK=", "LVL=", "LTL=", "HRK=", "BGN="};

// Yields setup.exe, quib.gif and the 25 flags, less the names in leftOut. Those must be spelled
// exactly as here, such as "images\4.bmp"; a name that matches nothing is ignored.
std::vector<std::wstring> programFiles(const std::vector<std::wstring>& leftOut) {
    std::vector<std::wstring> files{L"setup.exe", L"quib.gif"};
    for (int index = 0; index <= 24; ++index) files.push_back(L"images\\" + std::to_wstring(index) + L".bmp");
    std::vector<std::wstring> kept;
    for (const std::wstring& file : files)
        if (std::find(leftOut.begin(), leftOut.end(), file) == leftOut.end()) kept.push_back(file);
    return kept;
}

// Where the layout puts the controls, in the window's client coordinates: the "Country"
// panel lies at 8,0 and the "Colors" panel at 8,96.
constexpr int colourRowTop[] = {96 + 36, 96 + 60, 96 + 84, 96 + 108};
// The first number is the panel's origin, the second the offset within the panel: the first row of
// colours is at 96 + 36 = 132 and the columns are at 136 and 208.
constexpr int swatchLeft[] = {8 + 128, 8 + 200};

}  // namespace

std::string settingsText(const SettingsValues& values, int lines) {
    std::string text = "[currency]\r\n" + std::to_string(values.country) + "\r\n\r\n[Colors]\r\n";
    for (std::size_t i = 0; i < values.colours.size(); ++i)
        text += colourKeys[i] + std::to_string(values.colours[i]) + "\r\n";
    text += "\r\n[Kurse]\r\nEUR=" + std::to_string(values.euro) + "\r\n";
    for (std::size_t i = 0; i + 20 <= static_cast<std::size_t>(lines); ++i)
        text += rateKeys[i] + std::to_string(values.rates[i]) + "\r\n";
    return text;
}

SetupSession::SetupSession(const std::optional<std::string>& settings, const std::vector<std::wstring>& leftOut,
                           const std::vector<std::pair<std::wstring, std::string>>& extra)
    : folder(programFiles(leftOut)) {
    // The files must be in place before the process starts below. Without settings no quibcalc.ini
    // is written at all, which differs from an empty one.
    if (settings) folder.writeFile(L"quibcalc.ini", *settings);
    for (const auto& [name, bytes] : extra) folder.writeFile(name, bytes);
    process.emplace(folder.path(L"setup.exe"), folder.path());
    attach(*process, folder.path());
}

void SetupWindow::waitForWindow() {
    // The functions that look up controls or the focus start from this handle, so they work only
    // after this call.
    form = waitForTopLevel(*owner_, WindowMatch(L"TForm1", L"QuibCalculator Setup", true));
    bringToForeground(form);
    waitUntilPainted(form);
}

HWND SetupWindow::controlAt(POINT clientPoint) const {
    // The point is designed, at 96 dots per inch; the window shows at the display's scale.
    HDC display = GetDC(nullptr);
    // At 144 dots per inch the designed point 36,26 becomes 54,39.
    const int dpi = GetDeviceCaps(display, LOGPIXELSX);
    ReleaseDC(nullptr, display);
    POINT screen{MulDiv(clientPoint.x, dpi, 96), MulDiv(clientPoint.y, dpi, 96)};
    ClientToScreen(form, &screen);
    HWND window = form;
    for (;;) {
        POINT inside = screen;
        ScreenToClient(window, &inside);
        // This call looks only at direct children, so the loop goes down one level at a time, from
        // the form to a panel to the control. It ends where the point lies in no further child.
        // Hidden windows are skipped, but disabled ones are still found.
        HWND child = ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE);
        if (!child || child == window) return window;
        window = child;
    }
}

// Each sum adds the panel's origin, the control's offset and a few dots more, so that the point
// lies inside the control and not on its edge.
HWND SetupWindow::countryList() const { return controlAt({8 + 8 + 20, 16 + 10}); }
HWND SetupWindow::flag() const { return controlAt({8 + 176 + 20, 16 + 11}); }
HWND SetupWindow::rateBox() const { return controlAt({8 + 240 + 50, 16 + 10}); }
HWND SetupWindow::todaysRateButton() const { return controlAt({8 + 240 + 50, 41 + 11}); }
HWND SetupWindow::rateSource() const { return controlAt({8 + 330, 69 + 6}); }
HWND SetupWindow::swatch(Row row, Column column) const {
    // Row and Column index the tables of positions, so their enumerators must keep the order of
    // the layout.
    return controlAt({swatchLeft[static_cast<int>(column)] + 20, colourRowTop[static_cast<int>(row)] + 8});
}
HWND SetupWindow::testButton(Row row) const {
    return controlAt({8 + 280 + 14, colourRowTop[static_cast<int>(row)] + 8});
}
HWND SetupWindow::okButton() const { return controlAt({8 + 37, 272 + 12}); }
HWND SetupWindow::cancelButton() const { return controlAt({288 + 37, 272 + 12}); }

HWND SetupWindow::focus() const {
    // GetFocus knows only the windows of the calling thread's queue; the focus in setup's process
    // has to be asked for by the thread that owns the form.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool SetupWindow::showsFlag(int country) const {
    const std::wstring path = programFolder_ + L"\\images\\" + std::to_wstring(country) + L".bmp";
    // A DIB section keeps the colours of the file instead of mapping them to the display. A
    // missing picture throws, so it cannot pass for a flag that is not shown.
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) throw DriverError("could not load " + narrow(path));
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const Pixels shown = shownPixels(flag());
    // The control may be larger than the picture, which is compared from the top left corner. This
    // check also keeps the loops within the pixels taken; they stop at the first difference.
    bool same = shown.width() >= size.bmWidth && shown.height() >= size.bmHeight;
    for (int y = 0; same && y < size.bmHeight; ++y)
        for (int x = 0; same && x < size.bmWidth; ++x) same = shown.at(x, y) == GetPixel(memory, x, y);
    // A bitmap cannot be deleted while a device context holds it, so the former one is selected
    // back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return same;
}

void SetupWindow::selectRateText() {
    postClick(rateBox());
    // The keys go to whichever control has the focus, so they must wait until the click has taken
    // effect. End and then Shift+Home select the whole text, and the next key typed replaces it.
    waitFor([&] { return focus() == rateBox(); }, "the focus in the rate box");
    pressKey(VK_END);
    pressKey(VK_HOME, Modifier::Shift);
}

void SetupWindow::type(wchar_t key, const std::optional<std::string>& error) {
    if (key == L'\b') {
        pressKey(VK_BACK);
    } else {
        typeText(std::wstring(1, key));
    }
    // An expected box is waited for, checked and closed, so the next key finds setup ready for
    // input again.
    if (error) {
        answerErrorBox(*owner_, *error);
    } else if (auto box = findMessageBox(*owner_)) {
        ADD_FAILURE() << "unexpected error box \"" << narrow(box->text) << "\" after the key " << char(key);
        // The box is closed even though the test has failed, because it would otherwise block the
        // keys that follow.
        pressButton(*box, IDOK);
    }
}

void SetupSession::pressOkAndWait() {
    clickAway(okButton());
    // A failed ASSERT_TRUE leaves only this function; the test that called it goes on.
    ASSERT_TRUE(process->waitForExit()) << "setup did not end after OK";
}

void SetupSession::pressCancelAndWait() {
    clickAway(cancelButton());
    ASSERT_TRUE(process->waitForExit()) << "setup did not end after Cancel";
}

// For a click that may destroy the window: both messages are posted before anything is waited for,
// and nothing is asked of the window afterwards. The point is 4,4 in client coordinates, just
// inside the corner.
void clickAway(HWND window) {
    const LPARAM centre = MAKELPARAM(4, 4);
    if (!PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre) || !PostMessageW(window, WM_LBUTTONUP, 0, centre))
        throw DriverError("could not click " + describeWindow(window));
}

void answerErrorBox(const Process& process, const std::string& text) {
    const MessageBoxInfo box = waitForMessageBox(process);
    waitUntilPainted(box.window);
    // These are expectations and not assertions, so that the box is closed below even when its
    // text is wrong.
    EXPECT_EQ(narrow(box.caption), "QuibCalculator Setup");
    EXPECT_EQ(narrow(box.text), text);
    EXPECT_EQ(boxIcon(box), BoxIcon::Stop);
    pressButton(box, IDOK);
}

Pixels shownPixels(HWND window) { return Pixels::fromScreen(clientRect(window)); }

bool uniform(const Pixels& pixels) {
    // Each pixel is compared with the top left one; an empty picture counts as uniform.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.at(x, y) != pixels.at(0, 0)) return false;
    return true;
}

bool nearerTo(COLORREF shown, COLORREF expected, COLORREF other) {
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    // The colour shown must be more than four times nearer to the expected one. With red 255
    // expected against black, red 220 passes, as 4 * 35 = 140 is less than 220, while red 200
    // fails, as 4 * 55 = 220 is not less than 200. Two equal reference colours always give false.
    return 4 * distance(shown, expected) < distance(shown, other);
}

ColourDialog::ColourDialog(const Process& process)
    : window(waitForTopLevel(process, WindowMatch(L"#32770", L"Color", true))) {
    // Beside setup's window rather than over it, so that its controls stay in view.
    SetWindowPos(window, nullptr, 700, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    waitFor([&] { return windowRect(window).left == 700; }, "the colour dialog to move aside");
}

COLORREF ColourDialog::colour() const {
    // Reads the numbers from the dialog's own edit fields; stoi throws if a field holds no number.
    auto value = [&](int id) { return std::stoi(narrow(windowText(GetDlgItem(window, id)))); };
    return RGB(value(COLOR_RED), value(COLOR_GREEN), value(COLOR_BLUE));
}

bool ColourDialog::fullOpen() const {
    // The dialog opens narrow, with the values part beyond its right edge.
    return windowRect(GetDlgItem(window, COLOR_RED)).right <= windowRect(window).right;
}

void ColourDialog::enter(COLORREF colour) {
    // clang-format off
    const std::pair<int, BYTE> parts[] = {
        {COLOR_RED, GetRValue(colour)}, {COLOR_GREEN, GetGValue(colour)}, {COLOR_BLUE, GetBValue(colour)}};
    // clang-format on
    for (const auto& [id, value] : parts) {
        const std::wstring text = std::to_wstring(value);
        // The system carries the text of WM_SETTEXT over to the other process, so a local buffer
        // will do. The message is sent, not posted, so the buffer is still there while it is read.
        SendMessageW(GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

COLORREF ColourDialog::firstCustomColour() const {
    // Eight cells in each of two rows.
    waitUntilPainted(window);
    const HWND cells = GetDlgItem(window, COLOR_CUSTOM1);
    const RECT box = clientRect(cells);
    // The middle of the first cell is half of an eighth across and half of a half down: in a box
    // of 160 by 40 that is the point 10,10.
    return windowPixel(cells, {(box.right - box.left) / 16, (box.bottom - box.top) / 4});
}

void ColourDialog::addToCustomColours() { postClick(GetDlgItem(window, COLOR_ADD)); }

void ColourDialog::confirm() { close(IDOK); }

void ColourDialog::cancel() { close(IDCANCEL); }

void ColourDialog::close(int button) {
    // The owner has to be looked up before the click, since the handle of a destroyed dialog no
    // longer leads to it.
    const HWND owner = GetWindow(window, GW_OWNER);
    clickAway(GetDlgItem(window, button));
    // The dialog is destroyed as the system's colour dialog returns; the owner's thread
    // answers a message only once the click handler that opened the dialog has finished.
    waitFor([&] { return !IsWindow(window); }, "the colour dialog to close");
    // WM_NULL does nothing in the window that gets it; only the reply counts. The limit is ten
    // seconds, so a setup that hangs fails the test instead of stalling it.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result))
        throw DriverError("setup does not answer after its colour dialog closed");
}

// Returns once setup answers messages again, so the caller can check the new colour at once.
// `control` must be one whose click opens the colour dialog.
void SetupWindow::chooseColour(HWND control, COLORREF colour) {
    postClick(control);
    ColourDialog dialog(*owner_);
    dialog.enter(colour);
    dialog.confirm();
}

}  // namespace quib::test
