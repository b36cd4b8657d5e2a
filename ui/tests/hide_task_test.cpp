/*
 * Applies THideTask to a visible window and checks that it becomes a tool window without being
 * hidden, moved or changed in width.
 */
#include "ui/hide_task.h"

#include <gtest/gtest.h>

#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

TEST(HideTask, MakesAShownWindowAToolWindowInPlace) {
    test::TestWindow form(103, 217);
    SetWindowPos(form.hwnd, nullptr, 529, 132, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // WS_EX_APPWINDOW is set first, so that its absence afterwards shows that apply cleared it.
    SetWindowLongPtrW(form.hwnd, GWL_EXSTYLE, GetWindowLongPtrW(form.hwnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    THideTask::apply(form.hwnd);
    const LONG_PTR style = GetWindowLongPtrW(form.hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(style & WS_EX_APPWINDOW);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));
    RECT rect;
    GetWindowRect(form.hwnd, &rect);
    EXPECT_EQ(rect.left, 529);
    EXPECT_EQ(rect.top, 132);
    EXPECT_EQ(rect.right - rect.left, 103);
}

}  // namespace
}  // namespace quib::ui
