// Failures: the standard error box, and what the window does afterwards.
#include <gtest/gtest.h>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

SettingsValues allZero() {
    SettingsValues zero;
    zero.country = 0;
    zero.colours.fill(0);
    zero.rates.fill(0);
    return zero;
}

COLORREF centrePixel(HWND control) {
    const Pixels shown = shownPixels(control);
    return shown.at(shown.width() / 2, shown.height() / 2);
}

bool colourDialogOpensFull(const SetupSession& setup) {
    postClick(setup.swatch(Row::Clear, Column::Second));
    ColourDialog dialog(*setup.process);
    const bool full = dialog.fullOpen();
    dialog.cancel();
    return full;
}

// After a failed load the window opens as designed, none of its controls filled.
void expectDesignedControls(SetupSession& setup) {
    EXPECT_EQ(setup.selectedCountry(), L"");
    EXPECT_EQ(setup.rate(), L"");
    EXPECT_TRUE(uniform(shownPixels(setup.flag()))) << "a flag is shown";
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE("colour row " + std::to_string(row));
        for (Column column : {Column::First, Column::Second})
            EXPECT_EQ(centrePixel(setup.swatch(Row(row), column)), GetSysColor(COLOR_BTNFACE));
        const Pixels test = shownPixels(setup.testButton(Row(row)));
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        EXPECT_TRUE(nearerTo(test.at(1, test.height() - 3), light, shadow));
        EXPECT_TRUE(nearerTo(test.at(test.width() - 2, test.height() - 3), shadow, light));
        int caption = 0;
        for (int y = 0; y < test.height(); ++y)
            for (int x = 2; x < test.width() - 2; ++x) caption += test.at(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_GT(caption, 10);
    }
    EXPECT_FALSE(colourDialogOpensFull(setup));
}

TEST(Failures, MissingSettingsFile) {
    SetupSession setup(std::nullopt);
    answerErrorBox(*setup.process, "File not found.");
    setup.waitForWindow();
    expectDesignedControls(setup);
    setup.pressOkAndWait();
    EXPECT_EQ(setup.settingsFile(), settingsText(allZero()));
}

TEST(Failures, FileThatDoesNotLoad) {
    SettingsValues file;
    const std::string complete = settingsText(file);
    const std::size_t line26 = [&] {
        std::size_t at = 0;
        for (int line = 1; line < 26; ++line) at = complete.find("\r\n", at) + 2;
        return at;
    }();
    std::string badColour = complete;
    badColour.replace(badColour.find("NumButt3=0"), 10, "NumButt3=abc");

    SettingsValues colourRead = allZero();
    colourRead.country = file.country;
    colourRead.colours[0] = file.colours[0];
    colourRead.colours[1] = file.colours[1];
    SettingsValues ratesRead = file;
    for (int country = 7; country <= 24; ++country) ratesRead.rate(country) = 0;

    const struct {
        const char* name;
        std::string text;
        const char* error;
        SettingsValues written;  // what OK writes: the values read before the failure
    } cases[] = {
        {"a value line that does not convert", badColour, "'abc' is not a valid integer value.", colourRead},
        {"a file that ends at line 25", complete.substr(0, line26), "'' is not a valid integer value.", ratesRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetupSession setup(c.text);
        answerErrorBox(*setup.process, c.error);
        setup.waitForWindow();
        expectDesignedControls(setup);
        setup.pressOkAndWait();
        EXPECT_EQ(setup.settingsFile(), settingsText(c.written));
    }
}

TEST(Failures, FlagThatDoesNotLoadAtStart) {
    SettingsValues file;
    file.country = 4;
    const struct {
        const char* name;
        bool present;  // else missing
        const char* message;
    } cases[] = {
        {"missing", false, "Cannot open file \"%s\"."},
        {"no bitmap", true, "Bitmap image is not valid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::wstring, std::string>> written;
        if (c.present) written.emplace_back(L"images\\4.bmp", "BM not a picture");
        SetupSession setup(settingsText(file), {L"images\\4.bmp"}, written);
        const std::wstring flag = setup.folder.path(L"images\\4.bmp");
        std::string message = c.message;
        if (message.find("%s") != std::string::npos) message.replace(message.find("%s"), 2, narrow(flag));
        answerErrorBox(*setup.process, message);
        setup.waitForWindow();
        EXPECT_EQ(setup.selectedCountry(), L"France");
        EXPECT_EQ(setup.rate(), std::to_wstring(file.rate(4)));
        EXPECT_EQ(centrePixel(setup.swatch(Row::Memory, Column::First)), static_cast<COLORREF>(file.colours[6]));
        EXPECT_TRUE(uniform(shownPixels(setup.flag()))) << "a flag is shown";
        EXPECT_FALSE(colourDialogOpensFull(setup)) << "the dialog options were set";
        setup.pressCancelAndWait();
    }
}

TEST(Failures, MissingFlagOnChangeOfCountry) {
    SettingsValues file;
    SetupSession setup(settingsText(file), {L"images\\3.bmp"});
    setup.waitForWindow();
    typeText(L"F");
    answerErrorBox(*setup.process, "Cannot open file \"" + narrow(setup.folder.path(L"images\\3.bmp")) + "\".");
    EXPECT_EQ(setup.selectedCountry(), L"Finland");
    EXPECT_EQ(setup.rate(), std::to_wstring(file.rate(3)));
    EXPECT_TRUE(setup.showsFlag(2)) << "the previous flag is gone";
    setup.pressOkAndWait();
    file.country = 3;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

TEST(Failures, ReadOnlySettingsFileOnOk) {
    SettingsValues file;
    const std::string original = settingsText(file);
    SetupSession setup(original);
    setup.waitForWindow();
    setup.selectRateText();
    setup.type(L'9');
    const std::wstring path = setup.folder.path(L"quibcalc.ini");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));

    clickAway(setup.okButton());
    answerErrorBox(*setup.process, "File access denied.");
    EXPECT_TRUE(setup.process->running());
    EXPECT_TRUE(IsWindowVisible(setup.form));
    EXPECT_EQ(setup.rate(), L"9");
    EXPECT_EQ(setup.settingsFile(), original);

    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    setup.pressOkAndWait();
    file.rate(2) = 9;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// "quib.gif" plays in its box; without the file the box stays empty and nothing is reported.
TEST(Failures, MissingAnimation) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "quib.gif present" : "quib.gif missing");
        SetupSession setup(settingsText({}),
                           present ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"quib.gif"});
        setup.waitForWindow();
        expectNoMessageBox(*setup.process, Millis(300));
        const HWND animation = setup.controlAt({136 + 37, 240 + 29});
        const Pixels first = shownPixels(animation);
        if (present) {
            EXPECT_FALSE(uniform(first));
            waitFor([&] { return !(shownPixels(animation) == first); }, "the next frame of quib.gif");
        } else {
            EXPECT_TRUE(uniform(first));
        }
        setup.pressCancelAndWait();
    }
}

// Gives a file the time of its last write `minutes` ago.
void writtenAgo(const std::wstring& path, int minutes) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= static_cast<ULONGLONG>(minutes) * 60 * 10000000;
    const FILETIME then{time.LowPart, time.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then));
    CloseHandle(file);
}

// Saves cut short (setup's, or the calculator's of its position) leave their temporary files;
// setup's start removes those older than a minute and leaves every other file.
TEST(Failures, TemporaryFilesOfSavesCutShortAreRemovedAtTheStart) {
    const ProgramFolder folder;
    folder.writeFile(L"quibcalc.ini", settingsText({}));
    const struct {
        const wchar_t* name;
        int minutesAgo;
        bool removed;
    } files[] = {
        {L"quibcalc.ini.4242-0.tmp", 2, true},      {L"pos.ini.4242-3.tmp", 60, true},
        {L"quibcalc.ini.4242-1.tmp", 0, false},     {L"quibcalc.ini.old.tmp", 2, false},
        {L"quibcalc.ini.4242-2.tmp.txt", 2, false}, {L"setup.ini.4242-0.tmp", 2, false},
    };
    for (const auto& file : files) {
        folder.writeFile(file.name, "[currency]\r\n2\r\n");
        writtenAgo(folder.path(file.name), file.minutesAgo);
    }
    Process setup(folder.path(L"setup.exe"), folder.path());
    SetupWindow window(setup, folder.path());
    window.waitForWindow();
    expectNoMessageBox(setup, Millis(300));
    for (const auto& file : files) EXPECT_EQ(folder.exists(file.name), !file.removed) << narrow(file.name);
    EXPECT_EQ(window.selectedCountry(), L"Germany");
}

}  // namespace
}  // namespace quib::test
