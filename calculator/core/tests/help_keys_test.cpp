// The help's keys page says what the programs do: the calculator's table lists every key of
// the key table and every character the calculator takes, and the keys that move the focus;
// each other window's table lists the keys that window answers. A key added to the key table
// fails here until the page names it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "calculator/core/key_table.h"

namespace quib::calculator {
namespace {

using Keys = std::set<std::string>;

std::string keysPage() {
    std::ifstream file(QUIB_KEYS_PAGE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first cell of each row of the table with this id; "0 to 9" stands for every digit.
Keys listedKeys(const std::string& page, const std::string& id) {
    Keys keys;
    const std::size_t start = page.find("id=\"" + id + "\"");
    if (start == std::string::npos) return keys;
    const std::size_t end = page.find("</table>", start);
    for (std::size_t row = page.find("<tr><td>", start); row < end; row = page.find("<tr><td>", row + 1)) {
        const std::size_t cell = row + 8;
        const std::string key = page.substr(cell, page.find("</td>", cell) - cell);
        if (key.size() == 6 && key.substr(1, 4) == " to ") {
            for (char c = key[0]; c <= key[5]; ++c) keys.insert(std::string(1, c));
        } else {
            keys.insert(key);
        }
    }
    return keys;
}

// Every key of the key table by the name a reader hears for it, with every modifier held or
// not, and every character that acts.
Keys keyTableKeys() {
    Keys keys;
    for (int key = 0; key < 256; ++key) {
        for (int held = 0; held < 8; ++held) {
            const Command command =
                keyCommand(static_cast<std::uint16_t>(key), {(held & 1) != 0, (held & 2) != 0, (held & 4) != 0});
            if (command == Command::None) continue;
            const std::string name = commandShortcut(command);
            EXPECT_FALSE(name.empty()) << "key " << key << " has no name to list";
            keys.insert(name);
        }
    }
    for (char32_t character = U' '; character < U'\x7F'; ++character) {
        if (charCommand(character) != Command::None) keys.insert(std::string(1, static_cast<char>(character)));
    }
    return keys;
}

TEST(HelpKeysPage, ListsEveryKeyOfTheCalculatorAndNoOther) {
    Keys expected = keyTableKeys();
    expected.insert({"Tab", "Shift+Tab", "Space"});  // between the buttons
    EXPECT_EQ(listedKeys(keysPage(), "calculator"), expected);
}

TEST(HelpKeysPage, ListsTheKeysOfEveryOtherWindow) {
    // clang-format off
    const std::map<std::string, Keys> windows = {
        {"tray", {"Enter", "Space", "Menu key", "Shift+F10"}},
        {"setup", {"Tab", "Shift+Tab", "Space", "Enter", "Escape"}},
        {"info", {"Enter", "Space", "Escape", "Alt+F4"}},
        {"installer", {"Tab", "Shift+Tab", "Enter", "Space"}},
        {"browse", {"Tab", "Shift+Tab", "Up", "Down", "Enter", "Escape"}},
    };
    // clang-format on
    const std::string page = keysPage();
    ASSERT_FALSE(page.empty()) << QUIB_KEYS_PAGE;
    for (const auto& [id, keys] : windows) EXPECT_EQ(listedKeys(page, id), keys) << id;
}

}  // namespace
}  // namespace quib::calculator
