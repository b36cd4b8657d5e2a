/*
 * Checks keyAction as a table: a key code and the modifiers held go in, one expected action comes
 * out. Each row is a Key, and gtest runs the single Maps body once per row, so a new case needs
 * only a new row.
 */
#include "calculator/key_table.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// The initialisers are positional: shift, control, alt. All three are bools, so reordering the
// members of Modifiers would still compile but change what these rows test.
constexpr Modifiers None{};
constexpr Modifiers Shift{true, false, false};
constexpr Modifiers Ctrl{false, true, false};
constexpr Modifiers CtrlShift{true, true, false};
constexpr Modifiers AltShift{true, false, true};

struct Key {
    std::uint16_t vk;
    Modifiers modifiers;
    KeyAction action;
};

class KeyTable : public ::testing::TestWithParam<Key> {};

// The streamed code names the failing key but not its modifiers, which the five rows for 45 differ
// in.
TEST_P(KeyTable, Maps) { EXPECT_EQ(keyAction(GetParam().vk, GetParam().modifiers), GetParam().action) << GetParam().vk; }

// For 45 and 46, Shift counts only when held alone: 45 with Shift is Recall, but with Ctrl+Shift
// or Alt+Shift it is Store again. Digits are sampled at the ends of their ranges: 48 and 57, 96
// and 105.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::Values(
    Key{45, Shift, KeyAction::Recall}, Key{45, None, KeyAction::Store}, Key{45, Ctrl, KeyAction::Store},
    Key{45, CtrlShift, KeyAction::Store}, Key{45, AltShift, KeyAction::Store},
    Key{46, Shift, KeyAction::ClearAll}, Key{46, None, KeyAction::Clear}, Key{46, Ctrl, KeyAction::Clear},
    Key{46, CtrlShift, KeyAction::Clear},
    Key{13, None, KeyAction::Equals}, Key{13, Ctrl, KeyAction::Equals}, Key{27, Shift, KeyAction::Hide},
    Key{33, None, KeyAction::Positive}, Key{34, None, KeyAction::Negative}, Key{35, None, KeyAction::Percent},
    Key{36, None, KeyAction::Square},
    Key{48, None, KeyAction::Digit0}, Key{53, Shift, KeyAction::Digit5}, Key{57, Ctrl, KeyAction::Digit9},
    Key{96, None, KeyAction::Digit0}, Key{105, Shift, KeyAction::Digit9},
    Key{106, None, KeyAction::Multiply}, Key{107, None, KeyAction::Add}, Key{109, None, KeyAction::Subtract},
    Key{110, None, KeyAction::Comma}, Key{111, None, KeyAction::Divide},
    Key{112, None, KeyAction::Help}, Key{113, Shift, KeyAction::Euro}, Key{114, None, KeyAction::Dm},
    // unmapped: main keyboard + - , . =, Backspace, arrows, keypad 5 without Num Lock (Clear), F4, separator key
    Key{187, Shift, KeyAction::None}, Key{189, None, KeyAction::None}, Key{188, None, KeyAction::None},
    Key{190, None, KeyAction::None}, Key{8, None, KeyAction::None}, Key{37, None, KeyAction::None},
    Key{40, None, KeyAction::None}, Key{12, None, KeyAction::None}, Key{115, None, KeyAction::None},
    Key{108, None, KeyAction::None}));

}  // namespace
}  // namespace quib
