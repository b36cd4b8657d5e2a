/*
 * Tests the two tables that turn input into calculator commands, one for virtual-key codes with
 * modifiers and one for typed characters, and then the shortcut texts shown for the commands. The
 * table rows also list input that must give no command. The last test runs the tables backwards:
 * it looks up the command for a key or character and expects commandShortcut to name that same
 * key.
 */
#include "calculator/core/key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace quib::calculator {
namespace {

// The flags are Shift, Ctrl and Alt, in this order. A bare None in the rows below is this empty
// set of modifiers, while Command::None is the missing command.
constexpr Modifiers None{};
constexpr Modifiers Shift{true, false, false};
constexpr Modifiers Ctrl{false, true, false};
constexpr Modifiers CtrlShift{true, true, false};
constexpr Modifiers AltShift{true, false, true};
constexpr Modifiers CtrlAlt{false, true, true};

// vk is the Windows virtual-key code in decimal. Insert (45) and Delete (46) have several rows
// because their command changes only for Shift without Ctrl or Alt.
struct Key {
    std::uint16_t vk;
    Modifiers modifiers;
    Command command;
};

class KeyTable : public ::testing::TestWithParam<Key> {};

TEST_P(KeyTable, Maps) {
    EXPECT_EQ(keyCommand(GetParam().vk, GetParam().modifiers), GetParam().command) << GetParam().vk;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::Values(
    Key{45, Shift, Command::Recall}, Key{45, None, Command::Store}, Key{45, Ctrl, Command::Store},
    Key{45, CtrlShift, Command::Store}, Key{45, AltShift, Command::Store},
    Key{46, Shift, Command::ClearAll}, Key{46, None, Command::Clear}, Key{46, Ctrl, Command::Clear},
    Key{46, CtrlShift, Command::Clear},
    Key{13, None, Command::Equals}, Key{13, Ctrl, Command::Equals}, Key{27, Shift, Command::Hide},
    Key{33, None, Command::Positive}, Key{34, None, Command::Negative}, Key{35, None, Command::Percent},
    Key{36, None, Command::Square},
    Key{48, None, Command::Digit0}, Key{53, Shift, Command::Digit5}, Key{57, Ctrl, Command::Digit9},
    Key{96, None, Command::Digit0}, Key{105, Shift, Command::Digit9},
    Key{106, None, Command::Multiply}, Key{107, None, Command::Add}, Key{109, None, Command::Subtract},
    Key{110, None, Command::Comma}, Key{111, None, Command::Divide},
    Key{112, None, Command::Help}, Key{113, Shift, Command::Euro}, Key{114, None, Command::Dm},
    Key{8, None, Command::Backspace}, Key{8, Shift, Command::Backspace},
    Key{67, Ctrl, Command::Copy}, Key{67, CtrlShift, Command::Copy}, Key{86, Ctrl, Command::Paste},
    // C and V without Ctrl, or with AltGr (Ctrl and Alt), mean nothing
    Key{67, None, Command::None}, Key{86, Shift, Command::None}, Key{86, CtrlAlt, Command::None},
    // unmapped: main keyboard + - , . = (their characters act instead), arrows, keypad 5
    // without Num Lock (Clear), F4, separator key
    Key{187, Shift, Command::None}, Key{189, None, Command::None}, Key{188, None, Command::None},
    Key{190, None, Command::None}, Key{37, None, Command::None},
    Key{40, None, Command::None}, Key{12, None, Command::None}, Key{115, None, Command::None},
    Key{108, None, Command::None}));
// clang-format on

struct Character {
    char32_t character;
    Command command;
};

// Digits come from the key table alone: U'5' gives no command here, while key 53 gives Digit5. The
// comma and the point both give Comma, whichever separator the engine uses.
class CharacterTable : public ::testing::TestWithParam<Character> {};

TEST_P(CharacterTable, Maps) {
    // The cast makes the message show the character's code as a number; since C++20 a char32_t
    // cannot be written to a narrow stream.
    EXPECT_EQ(charCommand(GetParam().character), GetParam().command) << static_cast<unsigned>(GetParam().character);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, CharacterTable, ::testing::Values(
    Character{U'+', Command::Add}, Character{U'-', Command::Subtract}, Character{U'*', Command::Multiply},
    Character{U'/', Command::Divide}, Character{U'=', Command::Equals}, Character{U',', Command::Comma},
    Character{U'.', Command::Comma},
    Character{U'5', Command::None}, Character{U'x', Command::None}, Character{U'%', Command::None},
    Character{U'\b', Command::None}, Character{U'\r', Command::None}, Character{U'\u00F7', Command::None}));
// clang-format on

// Each key a reader names sends the command it is named for.
TEST(KeyTable, ShortcutsNameTheKeysThatSendTheCommands) {
    // Several keys may send one command, but a command has one shortcut text, so each row holds
    // the key that the text names. Digit 7 is key 55, that is 48 + 7.
    struct Named {
        const char* shortcut;
        std::uint16_t vk;
        Modifiers modifiers;
    };
    // clang-format off
    const Named keys[] = {
        {"Enter", 13, None}, {"End", 35, None}, {"Home", 36, None}, {"Page Up", 33, None}, {"Page Down", 34, None},
        {"Insert", 45, None}, {"Shift+Insert", 45, Shift}, {"Delete", 46, None}, {"Shift+Delete", 46, Shift},
        {"Backspace", 8, None}, {"F1", 112, None}, {"F2", 113, None}, {"F3", 114, None}, {"Escape", 27, None},
        {"Ctrl+C", 67, Ctrl}, {"Ctrl+V", 86, Ctrl}, {"7", 55, None},
    };
    // clang-format on
    for (const Named& key : keys) EXPECT_STREQ(commandShortcut(keyCommand(key.vk, key.modifiers)), key.shortcut);
    // The point and the equals sign are left out because their commands are named by another key:
    // the point gives Comma, whose text is ",", and the equals sign gives Equals, whose text is
    // "Enter".
    for (const char character : std::string("+-*/,")) {
        EXPECT_STREQ(commandShortcut(charCommand(static_cast<char32_t>(character))), std::string(1, character).c_str());
    }
    EXPECT_STREQ(commandShortcut(Command::PlusMinus), "");
}

}  // namespace
}  // namespace quib::calculator
