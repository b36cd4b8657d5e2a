#include "installer/core/progman_commands.h"

#include <gtest/gtest.h>

#include <random>

#include "installer/core/tests/progman_round_trip.h"

namespace quib::installer {
namespace {

TEST(ProgmanCommands, TextsOfTheStartupEntry) {
    EXPECT_EQ(showGroupCommand("StartUp", 2), "[ShowGroup(StartUp, 2)]");
    EXPECT_EQ(showGroupCommand("StartUp", 1), "[ShowGroup(StartUp, 1)]");
    EXPECT_EQ(addItemCommand("D:\\Calc\\QuibCalculator.exe", "QuibCalculator V1.0"),
              "[AddItem(D:\\Calc\\QuibCalculator.exe, \"QuibCalculator V1.0\", D:\\Calc\\QuibCalculator.exe)]");
    EXPECT_EQ(showGroupCommand("", 2), "[ShowGroup(, 2)]");
}

TEST(ProgmanCommands, QuotesOnlyWhereTheTextWouldBeMisread) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Quib\\QuibCalc", "C:\\Program Files\\Quib\\QuibCalc"},
        {"C:\\Tools (x86)\\Q", "\"C:\\Tools (x86)\\Q\""},
        {"C:\\a,b", "\"C:\\a,b\""},
        {"C:\\[x]", "\"C:\\[x]\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"", ""},
    };
    for (const auto& [text, argument] : cases) EXPECT_EQ(ddeArgument(text), argument) << text;
}

TEST(ProgmanCommands, RefusesADoubleQuote) {
    EXPECT_THROW(ddeArgument("C:\\a\"b"), EProgManError);
    EXPECT_THROW(showGroupCommand("Start\"Up", 1), EProgManError);
    EXPECT_THROW(addItemCommand("C:\\Q\")] [Delete(x", "QuibCalculator V1.0"), EProgManError);
    EXPECT_THROW(addItemCommand("C:\\Q", "Quib\"Calc"), EProgManError);
}

TEST(ProgmanCommands, ParsesCommandSequences) {
    const auto parsed = parseProgmanCommands(
        " [ShowGroup(StartUp, 2)][AddItem( C:\\Program Files\\Q.exe , \"QuibCalculator V1.0\", \"C:\\(x)\")] ");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].name, "ShowGroup");
    EXPECT_EQ((*parsed)[0].arguments, (std::vector<std::string>{"StartUp", "2"}));
    EXPECT_EQ((*parsed)[1].name, "AddItem");
    EXPECT_EQ((*parsed)[1].arguments,
              (std::vector<std::string>{"C:\\Program Files\\Q.exe", "QuibCalculator V1.0", "C:\\(x)"}));
    const auto empty = parseProgmanCommands("[ShowGroup(, 1)]");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->front().arguments, (std::vector<std::string>{"", "1"}));
}

TEST(ProgmanCommands, RejectsMalformedTexts) {
    for (const char* text : {"", "  ", "ShowGroup(x)", "[ShowGroup(x]", "[(x)]", "[A(\"x)]", "[A(x)", "[A(x) y]",
                             "[A(x\"y\")]", "[A(\"x\"y)]", "[A(x)]]"})
        EXPECT_FALSE(parseProgmanCommands(text)) << text;
}

TEST(ProgmanCommands, AnyTextIsRefusedOrCarriedAsOneArgument) {
    const std::string alphabet = "ab \t\\:,()[]\"%.";
    std::mt19937 random(20240501);
    for (int round = 0; round < 20000; ++round) {
        std::string group, program;
        for (auto* text : {&group, &program}) {
            const int length = static_cast<int>(random() % 12);
            for (int i = 0; i < length; ++i) *text += alphabet[random() % alphabet.size()];
        }
        const std::string fault = roundTripFault(group, program);
        ASSERT_EQ(fault, "") << "group [" << group << "] program [" << program << "]";
    }
}

}  // namespace
}  // namespace quib::installer
