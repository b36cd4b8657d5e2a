// The installer as a screen reader sees it: each control of our own answers with its own
// object, named; its buttons are pressed by the reader as by a click.
#include <gtest/gtest.h>

#include "tests/installer/installer_session.h"

namespace quib::test {
namespace {

TEST_F(Installer, EveryControlOfOurOwnIsNamed) {
    start();
    const std::vector<HWND> own = ownControls(form);
    ASSERT_GE(own.size(), 9u);
    for (const HWND control : own) {
        const AccessibleInfo info = readAccessible(control);
        EXPECT_NE(info.role, ROLE_SYSTEM_CLIENT) << windowText(control);
        EXPECT_FALSE(info.name.empty()) << windowText(control);
    }
    const AccessibleInfo browse = readAccessible(button(L"Browse"));
    EXPECT_EQ(browse.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(browse.name, L"Browse");
    EXPECT_EQ(browse.defaultAction, L"Press");
    EXPECT_TRUE(browse.state & STATE_SYSTEM_FOCUSABLE);
}

// The destination field and the browse window's field, drive selector and folder list, the
// system's controls, are each named after a label right before them, as Windows names them.
TEST_F(Installer, TheSystemsControlsAreNamedByTheLabelBeforeThem) {
    start();
    EXPECT_EQ(unnamedSystemControls(form), std::vector<HWND>{field});
    EXPECT_EQ(labelOf(field), L"Destination Directory:");
    openBrowse();
    const HWND list = findChild(browse, WindowMatch(L"ListBox"));
    EXPECT_EQ(unnamedSystemControls(browse), (std::vector<HWND>{edit, drives, list}));
    EXPECT_EQ(labelOf(edit), L"Destination Directory:");
    EXPECT_EQ(labelOf(drives), L"Drive:");
    EXPECT_EQ(labelOf(list), L"Folders:");
    cancelBrowse();
}

// Press on Browse opens the browse window; taking the focus moves the keyboard to a button.
TEST_F(Installer, ButtonsPressedAndFocusedByAReader) {
    start();
    const AccessibleObject cancel(button(L"Cancel"));
    EXPECT_TRUE(cancel.takeFocus());
    waitFor([&] { return readAccessible(button(L"Cancel")).state & STATE_SYSTEM_FOCUSED; }, "Cancel focused");
    EXPECT_TRUE(AccessibleObject(button(L"Browse")).doDefaultAction());
    const WindowMatch browseWindow{L"", L"Browse Destination Folder"};
    waitFor([&] { return findTopLevel(*installer, browseWindow); }, "the browse window");
}

}  // namespace
}  // namespace quib::test
