// Our push buttons from the keyboard: a tab stop each that acts, Space presses it and Enter
// too where the window leaves Enter to it, and the focus shows only once the keyboard is
// used in the window; Tab through a window's own order of stops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/bi_button.h"
#include "ui/bi_gradient_button.h"
#include "ui/bi_image_button.h"
#include "ui/dispatch.h"
#include "ui/tab_order.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::Snapshot;
using test::TestWindow;

enum class Kind { Gradient, Swatch, Image };

// One of our push buttons on a window of its own, counting what it does.
struct Pressable {
    int presses = 0;  // a gradient button's press, as the mouse's
    int clicks = 0;
    std::unique_ptr<Window> control;

    Pressable(Kind kind, HWND parent, bool enterPresses) {
        if (kind == Kind::Gradient) {
            auto button = std::make_unique<TBI_GradientButton>();
            button->Width = 40;
            button->LightColor = clWhite;
            button->ShadowColor = clWhite;
            button->EnterPresses = enterPresses;
            button->onMouseDown = [this](MouseButton) { ++presses; };
            button->onClick = [this] { ++clicks; };
            button->Create(parent);
            control = std::move(button);
        } else if (kind == Kind::Swatch) {
            auto swatch = std::make_unique<TBI_Button>();
            swatch->Color = clWhite;
            swatch->onClick = [this] { ++clicks; };
            swatch->Create(parent);
            control = std::move(swatch);
        } else {
            auto flag = std::make_unique<TBI_ImageButton>();
            flag->LightColor = clWhite;
            flag->ShadowColor = clWhite;
            flag->EnterPresses = enterPresses;
            flag->onClick = [this] { ++clicks; };
            flag->Create(parent);
            control = std::move(flag);
        }
    }
    HWND hwnd() const { return control->hwnd; }
};

constexpr LPARAM kFirstPress = 1;
constexpr LPARAM kRepeat = 1 | (1 << 30);  // the key was down already
constexpr LPARAM kRelease = 1 | (1u << 31) | (1 << 30);

TEST(ButtonKeys, SpaceAndEnterPressTheFocusedButton) {
    struct Case {
        Kind kind;
        bool enterPresses;
        std::vector<std::pair<UINT, WPARAM>> keys;
        int presses, clicks;
        const char* what;
    };
    const std::vector<std::pair<UINT, WPARAM>> space{{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}};
    const std::vector<std::pair<UINT, WPARAM>> enter{{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}};
    const std::vector<std::pair<UINT, WPARAM>> spaceDownOnly{{WM_KEYDOWN, VK_SPACE}};
    // clang-format off
    const Case cases[] = {
        {Kind::Gradient, true, space, 1, 1, "gradient, Space"},
        {Kind::Gradient, true, spaceDownOnly, 1, 0, "gradient, Space held: pressed, not yet clicked"},
        {Kind::Gradient, true, enter, 1, 1, "gradient, Enter"},
        {Kind::Gradient, false, enter, 0, 0, "gradient, Enter kept by the window"},
        {Kind::Gradient, false, space, 1, 1, "gradient, Space where Enter is kept"},
        {Kind::Swatch, true, space, 0, 1, "swatch, Space"},
        {Kind::Swatch, true, enter, 0, 1, "swatch, Enter"},
        {Kind::Image, true, space, 0, 1, "image, Space"},
        {Kind::Image, true, enter, 0, 1, "image, Enter"},
        {Kind::Image, false, enter, 0, 0, "image, Enter kept by the window"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TestWindow form;
        Pressable button(c.kind, form.hwnd, c.enterPresses);
        EXPECT_TRUE(GetWindowLongW(button.hwnd(), GWL_STYLE) & WS_TABSTOP) << c.what;
        SetFocus(button.hwnd());
        for (const auto& [message, key] : c.keys) {
            SendMessageW(button.hwnd(), message, key, message == WM_KEYUP ? kRelease : kFirstPress);
            // A held key repeats its key-down: one press is one click all the same.
            if (message == WM_KEYDOWN) SendMessageW(button.hwnd(), message, key, kRepeat);
        }
        EXPECT_EQ(button.presses, c.presses) << c.what;
        EXPECT_EQ(button.clicks, c.clicks) << c.what;
    }
}

TEST(ButtonKeys, LosingTheFocusWithSpaceHeldClicksNothing) {
    for (const Kind kind : {Kind::Gradient, Kind::Swatch, Kind::Image}) {
        TestWindow form;
        Pressable button(kind, form.hwnd, true);
        HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 0, 50, 20, form.hwnd,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        SetFocus(button.hwnd());
        SendMessageW(button.hwnd(), WM_KEYDOWN, VK_SPACE, kFirstPress);
        SetFocus(other);
        SendMessageW(button.hwnd(), WM_KEYUP, VK_SPACE, kRelease);
        EXPECT_EQ(button.clicks, 0) << static_cast<int>(kind);
    }
}

// The dialog manager learns from the dialog code that the button takes Enter itself.
TEST(ButtonKeys, TheDialogCodeAsksForEnterOnlyWhereTheButtonTakesIt) {
    for (const bool enterPresses : {true, false}) {
        TestWindow form;
        Pressable button(Kind::Gradient, form.hwnd, enterPresses);
        MSG enter{button.hwnd(), WM_KEYDOWN, VK_RETURN, kFirstPress, 0, {}};
        MSG tab{button.hwnd(), WM_KEYDOWN, VK_TAB, kFirstPress, 0, {}};
        const auto code = [&](MSG& msg) {
            return SendMessageW(button.hwnd(), WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        };
        EXPECT_EQ((code(enter) & DLGC_WANTMESSAGE) != 0, enterPresses);
        EXPECT_EQ(code(tab) & (DLGC_WANTMESSAGE | DLGC_WANTTAB), 0);
    }
}

// The keyboard cues as the user chose them, for this session, as long as this lives.
class KeyboardCues {
public:
    explicit KeyboardCues(bool always) {
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &before_, 0);
        set(always);
    }
    KeyboardCues(const KeyboardCues&) = delete;
    KeyboardCues& operator=(const KeyboardCues&) = delete;
    ~KeyboardCues() { set(before_ != FALSE); }

private:
    static void set(bool always) {
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(always)), 0);
    }
    BOOL before_ = FALSE;
};

// A dotted ring, which only the focus draws on a plain white face.
bool showsFocusRing(HWND button) {
    const Snapshot face(button);
    int dark = 0;
    for (int x = 0; x < face.width; ++x) dark += GetRValue(face.at(x, 2)) < 128;
    return dark > face.width / 4;
}

void runLoopOver(HWND form, UINT message, WPARAM key, HWND to) {
    PostMessageW(to, message, key, kFirstPress);
    PostMessageW(to, WM_KEYUP, key, kRelease);
    PostQuitMessage(0);
    runMessageLoop(form, nullptr);
}

// As Windows does: the focus shows once Tab or an arrow key has been pressed in the window,
// from the start where the user wants the cues always.
TEST(FocusCues, HiddenUntilTheKeyboardIsUsedUnlessWantedAlways) {
    for (const Kind kind : {Kind::Gradient, Kind::Swatch, Kind::Image}) {
        for (const bool always : {false, true}) {
            const KeyboardCues cues(always);
            TestWindow form;  // made after the setting, as a program's window is
            Pressable button(kind, form.hwnd, true);
            SetFocus(button.hwnd());
            EXPECT_EQ(showsFocusRing(button.hwnd()), always) << static_cast<int>(kind) << " " << always;
            runLoopOver(form.hwnd, WM_KEYDOWN, VK_SPACE, button.hwnd());  // no key that moves the focus
            EXPECT_EQ(showsFocusRing(button.hwnd()), always) << static_cast<int>(kind) << " " << always;
            runLoopOver(form.hwnd, WM_KEYDOWN, VK_TAB, button.hwnd());
            EXPECT_TRUE(showsFocusRing(button.hwnd())) << static_cast<int>(kind) << " " << always;
            SetFocus(form.hwnd);
            EXPECT_FALSE(showsFocusRing(button.hwnd())) << static_cast<int>(kind) << " " << always;
        }
    }
}

TEST(TabOrder, GoesRoundTheStopsInTheirOrder) {
    TestWindow form;
    std::vector<HWND> stops;
    for (int i = 0; i < 3; ++i) {
        stops.push_back(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10 + 30 * i, 80, 20, form.hwnd,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
    }
    // The stops in another order than the windows'.
    std::swap(stops[0], stops[2]);
    struct Case {
        HWND from;
        bool backwards;
        HWND to;
    };
    const Case cases[] = {{form.hwnd, false, stops[0]}, {form.hwnd, true, stops[2]}, {stops[0], false, stops[1]},
                          {stops[1], false, stops[2]},  {stops[2], false, stops[0]}, {stops[0], true, stops[2]},
                          {stops[2], true, stops[1]}};
    for (const Case& c : cases) {
        SetFocus(c.from);
        moveFocusAlong(stops, c.backwards);
        EXPECT_EQ(GetFocus(), c.to);
    }
}

}  // namespace
}  // namespace quib::ui
