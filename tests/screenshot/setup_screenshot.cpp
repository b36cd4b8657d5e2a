// Makes the README's picture of setup: England selected and its rate just fetched with
// "Today's rate", from the rates server of the tests on 127.0.0.1 (no outside host is asked).
// setup_screenshot OUTPUT.png; QUIB_STAGE_DIR names the program folder to copy, and
// QUIB_RATES_SERVER and QUIB_TEST_CERTIFICATES the server and its certificates.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "setup/tests/rates_files.h"
#include "tests/setup/rates_server.h"
#include "tests/setup/setup_session.h"

int wmain(int argc, wchar_t** argv) {
    using namespace quib::test;
    if (argc != 2) {
        std::fputs("usage: setup_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    SetProcessDPIAware();
    try {
        const RatesServer server;
        server.answer("eurofxref-daily.xml", quib::setup::ecbFile("2026-12-31"));
        const ProxySetting noProxy;
        const RatesSourceSetting source(server.url(Listener::Http, "/eurofxref-daily.xml"));
        SettingsValues england;
        england.country = 12;
        SetupSession setup(settingsText(england));
        setup.waitForWindow();
        postClick(setup.todaysRateButton());
        waitFor([&] { return !windowText(setup.rateSource()).empty(); }, "the fetched rate's source");
        moveMouseTo({0, GetSystemMetrics(SM_CYSCREEN) - 1});  // no pointer over the window
        waitUntilPainted(setup.form);
        saveScreenshot(argv[1], setup.form);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "setup_screenshot: %s\n", error.what());
        return 1;
    }
}
