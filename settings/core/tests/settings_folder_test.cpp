#include <gtest/gtest.h>

#include <string>

#include "settings/core/settings_folder.h"

namespace quib {
namespace {

struct Case {
    bool elevated;
    bool userCopyExists;
    bool programFolderWritable;
    bool copyCanBeMade;
    SettingsFolder chosen;
    std::string asked;  // the checks made, in order: a administrator, e exists, w writable, c copy
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "elevated " << c.elevated << ", exists " << c.userCopyExists << ", writable " << c.programFolderWritable
         << ", copy " << c.copyCanBeMade;
}

class ChooseSettingsFolder : public ::testing::TestWithParam<Case> {};

// Each check is made only when the earlier ones leave the answer open: an elevated process
// looks at no user's folder, an existing copy costs no probe of the program folder, a
// writable program folder no copy.
TEST_P(ChooseSettingsFolder, AsksOnlyWhatItNeeds) {
    const Case& c = GetParam();
    std::string asked;
    const auto answer = [&asked](char check, bool value) {
        return [&asked, check, value] {
            asked += check;
            return value;
        };
    };
    const SettingsFolder chosen =
        chooseSettingsFolder({answer('a', c.elevated), answer('e', c.userCopyExists),
                              answer('w', c.programFolderWritable), answer('c', c.copyCanBeMade)});
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseSettingsFolder,
                         ::testing::Values(
                             // elevated exists writable copy chosen                asked
                             Case{true, true, true, true, SettingsFolder::Program, "a"},
                             Case{true, false, false, true, SettingsFolder::Program, "a"},
                             Case{false, true, true, true, SettingsFolder::User, "ae"},
                             Case{false, true, false, false, SettingsFolder::User, "ae"},
                             Case{false, false, true, true, SettingsFolder::Program, "aew"},
                             Case{false, false, true, false, SettingsFolder::Program, "aew"},
                             Case{false, false, false, true, SettingsFolder::User, "aewc"},
                             Case{false, false, false, false, SettingsFolder::Program, "aewc"}));

}  // namespace
}  // namespace quib
