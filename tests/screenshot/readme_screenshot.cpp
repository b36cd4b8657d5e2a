// Makes the README's picture of the calculator: the strip shown on screen, as shipped (the
// German mark selected), after 100 has been converted from Euro with F3.
// readme_screenshot OUTPUT.png; QUIB_STAGE_DIR names the program folder to copy. It takes
// the screen's own pixels at any scale of the display, as a DPI-aware program.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "tests/calculator/calculator.h"

int wmain(int argc, wchar_t** argv) {
    using namespace quib::test;
    if (argc != 2) {
        std::fputs("usage: readme_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    SetProcessDPIAware();
    try {
        ProgramFolder folder;
        Calculator calculator(folder);
        calculator.execute();
        calculator.activate();
        calculator.typeKeys("100D");
        waitFor([&] { return calculator.displayText() == L"195,58"; }, "the converted amount");
        moveMouseTo({0, GetSystemMetrics(SM_CYSCREEN) - 1});  // no pointer or tooltip over the strip
        waitUntilPainted(calculator.form);
        saveScreenshot(argv[1], calculator.form);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "readme_screenshot: %s\n", error.what());
        return 1;
    }
}
