// "Today's rate": setup fetches the ECB's file of reference rates from the rates server of
// the tests on 127.0.0.1 (the RatesSource setting points there; nothing leaves the machine),
// over TLS with a test authority in the prefix's root store or over plain HTTP to loopback.
// The prefix's decimal separator is ",": the file's rates have a ".".
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>

#include "setup/tests/rates_files.h"
#include "tests/calculator/calculator.h"
#include "tests/setup/rates_server.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

using setup::ecbFile;

// These are the one-based country indexes of the settings file. SettingsValues::rate subtracts
// one, so rate(England) is rates[11], 710000 by default, the figure the tests expect in the box
// whenever no fetch has succeeded.
constexpr int England = 12, Japan = 13, USA = 14;
// The day's file rounded to millionths, half away from zero: GBP 0.8512465, JPY 162.1234565.
constexpr std::int32_t pound = 851247, yen = 162123457, dollar = 1034500;
// The file is a month old when the test runs, and it is still taken.
constexpr char fileDay[] = "2026-12-01";
// This is fileDay written with the long date format the fixture sets, "d MMMM yyyy": the day has
// no leading zero, so 2026-12-01 reads "1 December 2026". A change to either constant or to the
// format must be carried into this text.
constexpr wchar_t fileDayShown[] = L"ECB reference rate of 1 December 2026";

// Each test gets a fresh fixture whose members set up the surroundings of setup before it starts.
// The members are built in the order of declaration and destroyed in reverse, so the server must
// stay first: the initialiser of source asks it for a URL.
class TodaysRate : public testing::Test {
protected:
    // Runs after all members are built and gives each test the good file under the name that the
    // fixture's URL ends with. Tests that want a failure add further names and point source at
    // them.
    TodaysRate() { server.answer("eurofxref-daily.xml", ecbFile(fileDay)); }

    // England selected, its rate and the others' as the default file has them.
    static SettingsValues englandFile() {
        // The default country is 2, Germany, so England has to be selected here. The rates stay as
        // they are, and a test changes just those it expects setup to write.
        SettingsValues file;
        file.country = England;
        return file;
    }

    std::wstring buttonCaption(const SetupWindow& setup) const { return windowText(setup.todaysRateButton()); }
    std::wstring sourceLine(const SetupWindow& setup) const { return windowText(setup.rateSource()); }

    // The click is posted and the fetch runs beside the window's own work, so the result has to be
    // waited for. The box holds the rate as a whole number of millionths with no separator, so
    // 0.851247 is awaited as "851247".
    void waitForRate(const SetupWindow& setup, std::int32_t rate) const {
        waitFor([&] { return setup.rate() == std::to_wstring(rate); },
                "the rate " + std::to_string(rate) + " in the box");
    }

    // From the country list, a country by its first letter.
    static void selectCountry(SetupWindow& setup, wchar_t letter, const wchar_t* country) {
        // The key goes to the focused control, so the country list must have the keyboard first.
        // The assertion below returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        setup.type(letter);
        ASSERT_EQ(setup.selectedCountry(), country);
    }

    RatesServer server;
    ProxySetting proxy;
    TrustedTestAuthority authority;
    RatesSourceSetting source{server.url(Listener::Tls, "/eurofxref-daily.xml")};
    LongDateFormat longDate{L"d MMMM yyyy"};
};

TEST_F(TodaysRate, FetchesOverTlsShowsItsSourceAndOkWritesTheThreeRates) {
    SettingsValues file = englandFile();
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    // Checked before the click, so that the same checks after the fetch show that the press is
    // what brings both libraries in.
    EXPECT_FALSE(hasLoaded(*setup.process, L"winhttp.dll")) << "at setup's start";
    EXPECT_FALSE(hasLoaded(*setup.process, L"xmllite.dll")) << "at setup's start";
    EXPECT_TRUE(IsWindowEnabled(setup.todaysRateButton()));
    EXPECT_EQ(buttonCaption(setup), L"Today's rate");
    EXPECT_EQ(sourceLine(setup), L"");

    postClick(setup.todaysRateButton());
    waitForRate(setup, pound);
    EXPECT_EQ(sourceLine(setup), fileDayShown);
    EXPECT_EQ(buttonCaption(setup), L"Today's rate");
    EXPECT_TRUE(hasLoaded(*setup.process, L"winhttp.dll"));
    EXPECT_TRUE(hasLoaded(*setup.process, L"xmllite.dll"));

    // One request and nothing in it but what HTTP needs and the program's name.
    const auto requests = server.requests();
    // An assertion and not an expectation, because requests[0] is read next and does not exist in
    // an empty list.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/eurofxref-daily.xml");
    EXPECT_EQ(requests[0].header("User-Agent"), "QuibCalculator-Setup/1.0.0.0");
    const std::set<std::string> needed = {"host", "user-agent", "connection", "accept"};
    for (const std::string& header : requests[0].headers) {
        // HTTP header names may come in any case, so the part before the colon is lowered before
        // it is looked up. The cast to unsigned char is needed because tolower is undefined for
        // negative values.
        std::string name = header.substr(0, header.find(':'));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(needed.count(name)) << header;
    }

    // Each floating currency shows its own fetched rate; the line goes with them.
    pressKey(VK_TAB, Modifier::Shift);
    pressKey(VK_TAB, Modifier::Shift);
    // The two steps back go from the button over the rate box to the list. If the keyboard were
    // elsewhere, the letters typed below would land in the wrong control.
    ASSERT_EQ(setup.focus(), setup.countryList());
    // The order matters, since a letter moves on from the current selection: after USA the first E
    // gives Estonia, the second England. Ending on England also keeps the saved country at 12, as
    // the expected file has it. Estonia has a fixed rate, 15646600, so it shows no source line and
    // its button is disabled.
    const struct {
        wchar_t letter;
        const wchar_t* country;
        std::wstring rate;
        bool fetched;
    } shown[] = {
        {L'J', L"Japan", std::to_wstring(yen), true},
        {L'U', L"USA", std::to_wstring(dollar), true},
        {L'E', L"Estonia", std::to_wstring(file.rate(20)), false},
        {L'E', L"England", std::to_wstring(pound), true},
    };
    for (const auto& country : shown) {
        SCOPED_TRACE(narrow(country.country));
        ASSERT_NO_FATAL_FAILURE(selectCountry(setup, country.letter, country.country));
        EXPECT_EQ(setup.rate(), country.rate);
        EXPECT_EQ(sourceLine(setup), country.fetched ? fileDayShown : L"");
        EXPECT_EQ(IsWindowEnabled(setup.todaysRateButton()) != FALSE, country.fetched);
    }
    setup.pressOkAndWait();
    // The expected file differs from the starting one in these three rates, so comparing the whole
    // text also shows that colours, country and fixed rates were kept.
    file.rate(England) = pound;
    file.rate(Japan) = yen;
    file.rate(USA) = dollar;
    const std::string written = setup.settingsFile();
    EXPECT_EQ(written, settingsText(file));

    // The calculator converts with them: 100 Euro are 85.1247 pounds, 100 pounds 117.4747 Euro.
    ProgramFolder calculatorFolder;
    // The calculator gets the very text setup wrote, with England selected, so both conversions
    // use 851247: 100 times 0.851247 is 85.1247, and 100 divided by it is 117.4747, each shown
    // with two decimals.
    calculatorFolder.writeFile(L"quibcalc.ini", written);
    const Calculator calculator(calculatorFolder);
    calculator.execute();
    calculator.pressButtons("A100D");
    EXPECT_EQ(calculator.displayText(), L"85,12");
    calculator.pressButtons("A100E");
    EXPECT_EQ(calculator.displayText(), L"117,47");
    EXPECT_FALSE(hasLoaded(calculator.process, L"winhttp.dll"));
    EXPECT_FALSE(hasLoaded(calculator.process, L"xmllite.dll"));
}

// Typing replaces the fetched rate of the selected country alone. The yen and the dollar of the
// same fetch are still saved, though the source line has gone.
TEST_F(TodaysRate, TypedOverTheLineGoesAndTheRateIsTheTypedOne) {
    SettingsValues file = englandFile();
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    postClick(setup.todaysRateButton());
    waitForRate(setup, pound);
    setup.selectRateText();
    // The whole text is selected, so the first digit replaces the fetched rate and the rest follow
    // it. Each call also expects that no error box appears.
    for (wchar_t key : std::wstring(L"850000")) setup.type(key);
    EXPECT_EQ(sourceLine(setup), L"");
    setup.pressOkAndWait();
    file.rate(England) = 850000;
    file.rate(Japan) = yen;
    file.rate(USA) = dollar;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// One setup runs through all the cases, with the address and the proxy changed between presses, so
// each press has to take up the current settings. A failure must also leave the window fit for the
// next press.
TEST_F(TodaysRate, EveryFailureSaysWhatHappenedAndChangesNothing) {
    server.answer("page.html", "<!DOCTYPE html>\n<html><body><p>Our rates</p></body></html>\n");
    server.answer("no-pound.xml", ecbFile(fileDay, setup::withoutRate("GBP")));
    server.answer("bad-dollar.xml", ecbFile(fileDay, setup::withRate("USD", "1,0345")));
    server.answer("huge-yen.xml", ecbFile(fileDay, setup::withRate("JPY", "1000001")));
    // This passes the limit of 1,000,000 units but not the one of the rate line: 2500 units are
    // 2,500,000,000 millionths, more than the 2,147,483,647 that a signed 32-bit number holds.
    server.answer("large-yen.xml", ecbFile(fileDay, setup::withRate("JPY", "2500")));
    // 64 * 1024 + 1 is 65537 bytes, the smallest size over the limit.
    server.answer("large.xml", setup::ecbFileOfSize(fileDay, 64 * 1024 + 1));
    const std::string refusedProxy = "127.0.0.1:" + std::to_string(server.port(Listener::Refused));
    const std::string prefix = "The rates could not be fetched: ";
    // The last column is 0 where the attempt ends before an HTTP request reaches the server: no
    // connection, a rejected certificate, a missing proxy or a refused address. For the redirect,
    // 1 shows that its target was not asked for, which would have made it 2.
    const struct {
        const char* name;
        std::string url;
        std::string proxy;
        std::string message;
        std::size_t requests;  // what the press sends
    } cases[] = {
        {"connection refused", server.url(Listener::Refused, "/eurofxref-daily.xml"), "", "no connection", 0},
        {"404", server.url(Listener::Http, "/status/404"), "", "the server answered with status 404", 1},
        {"a redirect, not followed", server.url(Listener::Http, "/redirect/eurofxref-daily.xml"), "",
         "the server answered with status 302", 1},
        {"an HTML page", server.url(Listener::Http, "/page.html"), "",
         "the answer is not the ECB's file of reference rates", 1},
        {"no pound", server.url(Listener::Http, "/no-pound.xml"), "", "the file has no rate for GBP", 1},
        {"a bad number", server.url(Listener::Http, "/bad-dollar.xml"), "", "the file's rate for USD is not a number",
         1},
        {"an implausible rate", server.url(Listener::Http, "/huge-yen.xml"), "",
         "the file's rate for JPY is not above 0 and at most 1,000,000 units per Euro", 1},
        {"a rate beyond the rate line", server.url(Listener::Http, "/large-yen.xml"), "",
         "the file's rate for JPY is outside the rates setup holds, 0.000001 to 2147.483647 units per Euro", 1},
        {"64 KB and one byte", server.url(Listener::Http, "/large.xml"), "", "the answer is larger than 64 KB", 1},
        {"a certificate of no trusted authority", server.url(Listener::Untrusted, "/eurofxref-daily.xml"), "",
         "the server's certificate was not accepted", 0},
        {"the proxy of the settings not there", server.url(Listener::Http, "/eurofxref-daily.xml"), refusedProxy,
         "the proxy server could not be reached", 0},
        {"http to another host than loopback", "http://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", "",
         "RatesSource is neither an https address nor http to a loopback address: "
         "http://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml",
         0},
    };
    const std::string original = settingsText(englandFile());
    SetupSession setup(original);
    setup.waitForWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.set(c.url);
        proxy.set(c.proxy);
        // The server's list grows over the whole test, so each case compares with the count just
        // before its own press.
        const std::size_t before = server.requests().size();
        postClick(setup.todaysRateButton());
        answerErrorBox(*setup.process, prefix + c.message + ".");
        EXPECT_EQ(server.requests().size(), before + c.requests);
        EXPECT_EQ(setup.rate(), L"710000");
        EXPECT_EQ(sourceLine(setup), L"");
        EXPECT_EQ(buttonCaption(setup), L"Today's rate");
        // The owner takes clicks again once the box has fully gone.
        waitFor([&] { return IsWindowEnabled(setup.form) != FALSE; }, "setup to take clicks again");
    }
    // After all the failures OK still saves, and the file must equal the starting text byte for
    // byte.
    setup.pressOkAndWait();
    EXPECT_EQ(setup.settingsFile(), original);
}

TEST_F(TodaysRate, GivesUpAfterTenSecondsAndWhatComesLaterChangesNothing) {
    // The server keeps back its answer to a "/held/" address until release() is called, so the
    // request arrives but stays unanswered.
    source.set(server.url(Listener::Http, "/held/eurofxref-daily.xml"));
    const std::string original = settingsText(englandFile());
    SetupSession setup(original);
    setup.waitForWindow();
    // Taken before the click is posted, so the measured time includes the click's delivery and
    // cannot come out shorter than the fetch's own wait.
    const auto pressed = std::chrono::steady_clock::now();
    postClick(setup.todaysRateButton());
    const MessageBoxInfo box = waitForMessageBox(*setup.process, Millis(30000));
    // The bound allows a tenth of a second less than the ten seconds. The upper bound is the 30
    // seconds given to the wait for the box.
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, Millis(9900));
    EXPECT_EQ(narrow(box.text), "The rates could not be fetched: no answer within 10 seconds.");
    pressButton(box, IDOK);
    // Released after the box has been answered, so that the held file arrives when setup has
    // already given up on it.
    server.release();
    // The fetch's own end, whenever it comes, is no news.
    expectNoMessageBox(*setup.process, Millis(1000));
    EXPECT_EQ(setup.rate(), L"710000");
    EXPECT_EQ(sourceLine(setup), L"");
    EXPECT_EQ(buttonCaption(setup), L"Today's rate");
    setup.pressOkAndWait();
    EXPECT_EQ(setup.settingsFile(), original);
    // A single request also shows that setup did not try again by itself.
    EXPECT_EQ(server.requests().size(), 1U);
}

// While it fetches the window goes on working, a second press does nothing, and the rates
// come to the currency selected when they arrive. The keyboard reaches the button from the
// rate box, and Enter presses it.
TEST_F(TodaysRate, TheWindowWorksOnWhileItFetches) {
    source.set(server.url(Listener::Http, "/held/eurofxref-daily.xml"));
    SettingsValues file = englandFile();
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    pressKey(VK_TAB);
    pressKey(VK_TAB);
    ASSERT_EQ(setup.focus(), setup.todaysRateButton());
    pressKey(VK_RETURN);
    // Once the request has arrived the fetch is surely under way, and as the answer is held it
    // stays so until release(). The checks on the caption and on the second press rest on this.
    server.waitForRequests(1);
    EXPECT_EQ(buttonCaption(setup), L"Fetching...");
    // That this press does nothing shows later, when the count of requests is still 1.
    postClick(setup.todaysRateButton());
    pressKey(VK_TAB, Modifier::Shift);
    pressKey(VK_TAB, Modifier::Shift);
    ASSERT_NO_FATAL_FAILURE(selectCountry(setup, L'J', L"Japan"));
    // Japan's rate from the settings file, 130000000, since no fetched rate has arrived yet.
    EXPECT_EQ(setup.rate(), std::to_wstring(file.rate(Japan)));
    EXPECT_EQ(buttonCaption(setup), L"Fetching...");

    server.release();
    // The fetch began with England selected, but the box takes the yen because Japan is selected
    // when the answer comes.
    waitForRate(setup, yen);
    EXPECT_EQ(sourceLine(setup), fileDayShown);
    EXPECT_EQ(buttonCaption(setup), L"Today's rate");
    EXPECT_EQ(server.requests().size(), 1U);
    setup.pressOkAndWait();
    // The selection made during the fetch is saved too, along with all three fetched rates, not
    // just that of the country shown.
    file.country = Japan;
    file.rate(England) = pound;
    file.rate(Japan) = yen;
    file.rate(USA) = dollar;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

TEST_F(TodaysRate, CancelOrCloseWritesNothingAndEndsTheFetch) {
    enum class Way { CancelWhileFetching, CloseBoxWhileFetching, CancelAfterTheFetch };
    // Counts over the whole loop, because the three setups share one server: the first pass waits
    // for request 1, the second for request 2. The third waits for the rate instead.
    std::size_t requests = 0;
    for (const Way way : {Way::CancelWhileFetching, Way::CloseBoxWhileFetching, Way::CancelAfterTheFetch}) {
        SCOPED_TRACE(static_cast<int>(way));
        const bool whileFetching = way != Way::CancelAfterTheFetch;
        source.set(server.url(Listener::Http, whileFetching ? "/held/eurofxref-daily.xml" : "/eurofxref-daily.xml"));
        const std::string original = settingsText(englandFile());
        SetupSession setup(original);
        setup.waitForWindow();
        postClick(setup.todaysRateButton());
        if (whileFetching) {
            // Without this wait setup could be closed before its request went out, and the pass
            // would not test an unfinished fetch.
            server.waitForRequests(++requests);
        } else {
            waitForRate(setup, pound);
        }
        if (way == Way::CloseBoxWhileFetching) {
            // The system command that a window's close box sends. It is posted, so the test can go
            // on to wait for the process to end.
            PostMessageW(setup.form, WM_SYSCOMMAND, SC_CLOSE, 0);
            ASSERT_TRUE(setup.process->waitForExit());
        } else {
            setup.pressCancelAndWait();
        }
        EXPECT_EQ(setup.process->exitCode(), 0U);
        // In the last pass the fetched rates were already in the window, so this shows that they
        // reach the file through OK and not through the fetch.
        EXPECT_EQ(setup.settingsFile(), original);
    }
}

// Through the proxy of the user's Internet settings: the server takes the request for a
// loopback address where nothing listens, as a proxy does.
TEST_F(TodaysRate, GoesThroughTheProxyOfTheUsersSettings) {
    // The plain HTTP listener plays the proxy, and the address asked for has another host and the
    // refusing port, so a direct connection could not bring the rate.
    proxy.set("127.0.0.1:" + std::to_string(server.port(Listener::Http)));
    const std::string elsewhere =
        "http://127.0.0.2:" + std::to_string(server.port(Listener::Refused)) + "/eurofxref-daily.xml";
    source.set(elsewhere);
    SetupSession setup(settingsText(englandFile()));
    setup.waitForWindow();
    postClick(setup.todaysRateButton());
    waitForRate(setup, pound);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    // A request to a proxy names the full address, whereas a direct one carries just the path, as
    // in the first test. The full URL here shows which way it came.
    EXPECT_EQ(requests[0].target, elsewhere);
    setup.pressCancelAndWait();
}

}  // namespace
}  // namespace quib::test
