#include "ui/tooltip.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "ui/bi_gradient_button.h"
#include "ui/bi_image_button.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::TestWindow;

// The text a tooltip window holds for control, and whether it has a tool for it at all.
std::wstring tooltipText(HWND tooltip, HWND control) {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return L"(no tool)";
    SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// The tooltip window that our controls made for a window's children.
HWND tooltipOwnedBy(HWND form) {
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(tip, GW_OWNER) == form) return tip;
    }
    return nullptr;
}

TEST(Hints, ShortHintIsThePartBeforeTheBar) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Recall stored number|Recal stored number", L"Recall stored number"},
        {L"\u00D6S|\u00D6S", L"\u00D6S"},
        {L"no bar", L"no bar"},
        {L"|long only", L""},
        {L"", L""},
    };
    for (const auto& [hint, expected] : cases) EXPECT_EQ(shortHint(hint), expected);
}

// The mouse coming over a control, as the system tells it.
void moveMouseOver(HWND control) { SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); }

TEST(Hints, TooltipTakesNewTextsForTheSameControl) {
    TestWindow form;
    HWND control = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, form.hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    Tooltip tooltip;
    tooltip.set(control, L"");
    tooltip.mouseMoved(control, 0, 0);
    EXPECT_EQ(tooltip.hwnd, nullptr);
    tooltip.set(control, L"DM|DM");
    EXPECT_EQ(tooltip.hwnd, nullptr);  // not before the mouse comes
    tooltip.mouseMoved(control, 0, 0);
    ASSERT_NE(tooltip.hwnd, nullptr);
    EXPECT_EQ(tooltipText(tooltip.hwnd, control), L"DM");
    const HWND window = tooltip.hwnd;
    tooltip.set(control, L"USD|USD");
    tooltip.mouseMoved(control, 0, 0);
    EXPECT_EQ(tooltip.hwnd, window);
    EXPECT_EQ(tooltipText(tooltip.hwnd, control), L"USD");
    EXPECT_EQ(SendMessageW(tooltip.hwnd, TTM_GETTOOLCOUNT, 0, 0), 1);
    tooltip.set(control, L"");
    EXPECT_EQ(tooltipText(tooltip.hwnd, control), L"");
}

TEST(Hints, ButtonsShowTheirHintsOnceTheMouseComes) {
    TestWindow form;
    TBI_GradientButton recall;
    recall.Hint = L"Recall stored number|Recal stored number";
    recall.Create(form.hwnd);
    EXPECT_EQ(tooltipOwnedBy(form.hwnd), nullptr);
    moveMouseOver(recall.hwnd);
    EXPECT_EQ(tooltipText(tooltipOwnedBy(form.hwnd), recall.hwnd), L"Recall stored number");

    TestWindow other;
    TBI_ImageButton flag;
    flag.Create(other.hwnd);
    moveMouseOver(flag.hwnd);
    EXPECT_EQ(tooltipOwnedBy(other.hwnd), nullptr);
    flag.setHint(L"HFL|HFL");
    moveMouseOver(flag.hwnd);
    EXPECT_EQ(tooltipText(tooltipOwnedBy(other.hwnd), flag.hwnd), L"HFL");
}

TEST(Hints, ControlsOfOneWindowShareOneTooltipWindow) {
    TestWindow form;
    TBI_GradientButton recall;
    recall.Hint = L"Recall stored number|Recal stored number";
    recall.Create(form.hwnd);
    moveMouseOver(recall.hwnd);
    HWND tooltip = tooltipOwnedBy(form.hwnd);
    {
        TBI_GradientButton store;
        store.Hint = L"Store number|Store number";
        store.Create(form.hwnd);
        moveMouseOver(store.hwnd);
        EXPECT_EQ(tooltipOwnedBy(form.hwnd), tooltip);
        EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
        EXPECT_EQ(tooltipText(tooltip, store.hwnd), L"Store number");
    }
    // A control that goes takes its tool with it; the others keep theirs.
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(tooltipText(tooltip, recall.hwnd), L"Recall stored number");
}

}  // namespace
}  // namespace quib::ui
