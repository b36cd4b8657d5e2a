#include <gtest/gtest.h>

#include <string>

#include "settings/core/settings_folder.h"

namespace quib {
namespace {

struct Case {
    bool userCopyExists;
    bool programFolderWritable;
    bool copyCanBeMade;
    SettingsFolder chosen;
    std::string asked;  // the checks made, in order: e exists, w writable, c copy
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "exists " << c.userCopyExists << ", writable " << c.programFolderWritable << ", copy " << c.copyCanBeMade;
}

class ChooseSettingsFolder : public ::testing::TestWithParam<Case> {};

// Each check is made only when the earlier ones leave the answer open: an existing copy
// costs no probe of the program folder, a writable program folder no copy.
TEST_P(ChooseSettingsFolder, AsksOnlyWhatItNeeds) {
    const Case& c = GetParam();
    std::string asked;
    const auto answer = [&asked](char check, bool value) {
        return [&asked, check, value] {
            asked += check;
            return value;
        };
    };
    const SettingsFolder chosen = chooseSettingsFolder(
        {answer('e', c.userCopyExists), answer('w', c.programFolderWritable), answer('c', c.copyCanBeMade)});
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseSettingsFolder,
                         ::testing::Values(
                             // exists  writable copy   chosen                    asked
                             Case{true, true, true, SettingsFolder::User, "e"},
                             Case{true, false, false, SettingsFolder::User, "e"},
                             Case{false, true, true, SettingsFolder::Program, "ew"},
                             Case{false, true, false, SettingsFolder::Program, "ew"},
                             Case{false, false, true, SettingsFolder::User, "ewc"},
                             Case{false, false, false, SettingsFolder::Program, "ewc"}));

}  // namespace
}  // namespace quib
