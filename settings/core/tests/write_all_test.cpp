#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings_io.h"

namespace quib {
namespace {

using settings_io::Written;

// A medium that stores a given number of bytes at each write, in turn; an entry of 0
// stores nothing, a negative one fails with that code negated. After its last entry it
// fails with GaveUp, so that a loop that will not stop still ends here.
struct ScriptedMedium {
    static constexpr int GaveUp = 9999;
    explicit ScriptedMedium(std::vector<long> script) : script(std::move(script)) {}
    std::vector<long> script;
    std::string stored;
    std::size_t calls = 0;

    Written operator()(const char* data, std::size_t size) {
        if (calls >= script.size()) return {0, GaveUp};
        const long step = script[calls++];
        if (step < 0) return {0, static_cast<int>(-step)};
        const std::size_t count = std::min(size, static_cast<std::size_t>(step));
        stored.append(data, count);
        return {count, 0};
    }
};

TEST(WriteAll, WritesOnUntilAllIsStoredAndStopsAtTheFirstFailure) {
    const std::string content = "NumButt1=16777215\r\n";
    struct Case {
        const char* what;
        std::vector<long> script;
        int result;
        std::size_t calls;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"all at once", {100}, 0, 1, content},
        {"in pieces", {5, 1, 100}, 0, 3, content},
        {"a failure part way", {8, -io::AccessDenied, 100}, io::AccessDenied, 2, content.substr(0, 8)},
        // A full medium can take a write without storing a byte: that is no progress.
        {"nothing stored at once", std::vector<long>(1000, 0), io::DiskFull, 1, ""},
        {"nothing stored after a part", std::vector<long>{8, 0, 100}, io::DiskFull, 2, content.substr(0, 8)},
    };
    for (const auto& c : cases) {
        ScriptedMedium medium(c.script);
        EXPECT_EQ(settings_io::writeAll(content, std::ref(medium)), c.result) << c.what;
        EXPECT_EQ(medium.calls, c.calls) << c.what;
        EXPECT_EQ(medium.stored, c.stored) << c.what;
    }
}

}  // namespace
}  // namespace quib
