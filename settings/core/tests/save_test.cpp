#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings.h"
#include "settings/core/tests/reference_file.h"
#include "settings/core/tests/test_files.h"

namespace quib {
namespace {

using namespace test;
using Names = std::vector<std::string>;

class Save : public ::testing::Test {
protected:
    std::optional<AppError> save() {
        return errorOf([&] { saveSetupSettings(path, referenceSettings()); });
    }

    TempFolder folder;
    const std::string path = folder.path();
    const std::string oldText = joined(withLine(referenceLines(), 2, "12"));
};

TEST_F(Save, CreatesAMissingFileAndLeavesNothingElseBehind) {
    ASSERT_EQ(save(), std::nullopt);
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
    EXPECT_EQ(readBytes(path), joined(referenceLines()));
}

TEST_F(Save, ReplacesTheOldFileWhole) {
    writeBytes(path, oldText + "a longer old file keeps none of its tail\r\n");
    ASSERT_EQ(save(), std::nullopt);
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
    EXPECT_EQ(readBytes(path), joined(referenceLines()));
}

TEST_F(Save, ReadOnlyFileIsRefusedAndStaysAsItWas) {
    writeBytes(path, oldText);
    makeReadOnly(path);
    const auto error = save();
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::InOut);
    EXPECT_EQ(error->subject(), path);
    EXPECT_EQ(error->code(), io::AccessDenied);
    EXPECT_EQ(readBytes(path), oldText);
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
}

TEST_F(Save, MissingFolderIsAPathNotFound) {
    const std::string inMissingFolder = folder.path("missing") + "/quibcalc.ini";
    const auto error = errorOf([&] { saveSetupSettings(inMissingFolder, referenceSettings()); });
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::InOut);
    EXPECT_EQ(error->code(), io::PathNotFound);
    EXPECT_EQ(folder.entries(), Names{});
}

#ifdef _WIN32
// The temporary file is written in full; then its move into place is refused, because
// the old file is held open without sharing it for deletion.
TEST_F(Save, FailureAfterWritingLeavesTheOldFileAndNoTemporaryFile) {
    writeBytes(path, oldText);
    const HANDLE held = CreateFileW(std::filesystem::u8path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto error = save();
    CloseHandle(held);
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::InOut);
    EXPECT_TRUE(error->code() == io::AccessDenied || error->code() == ERROR_SHARING_VIOLATION) << error->code();
    EXPECT_EQ(readBytes(path), oldText);
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
}
#else
// A file-size limit below the file's length makes the write of the temporary file
// stop part way with EFBIG.
TEST_F(Save, FailureHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    writeBytes(path, oldText);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 100;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto error = save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::InOut);
    EXPECT_EQ(error->code(), EFBIG);
    EXPECT_EQ(readBytes(path), oldText);
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
}
#endif

TEST(SaveAndLoad, PathsAreUtf8) {
    TempFolder folder("quib-W\xC3\xA4hrung \xE2\x82\xAC-");
    const std::string path = folder.path();
    saveSetupSettings(path, referenceSettings());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(path)));
    SetupSettings loaded = untouchedSetup();
    loadSetupSettings(path, loaded);
    EXPECT_EQ(valuesOf(loaded), valuesOf(referenceSettings()));
}

// setup saving while the calculator's repaints read: each read finds one whole file.
TEST(SaveAndLoad, ReaderRacingAWriterSeesOneWholeFileOrTheOther) {
    TempFolder folder;
    const std::string path = folder.path();
    const SetupSettings first = referenceSettings();
    SetupSettings second = first;
    second.countryIndex = 12;
    TColor colour = 100;
    for (TColor* c : colourFields(second)) *c = colour++;
    for (std::size_t k = 1; k < second.rates.size(); ++k) second.rates[k] = static_cast<std::int32_t>(k) * 1111;
    saveSetupSettings(path, first);

    std::atomic<bool> writing{true};
    int saves = 0;
    std::string writerFailure;
    std::thread writer([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        try {
            for (; saves < 300 && std::chrono::steady_clock::now() < end; ++saves)
                saveSetupSettings(path, saves % 2 ? first : second);
        } catch (const std::exception& error) {
            writerFailure = error.what();
        }
        writing = false;
    });

    int loads = 0;
    int wrongLoads = 0;
    std::string firstWrongLoad;
    while (writing) {
        SetupSettings loaded;
        ++loads;
        const auto error = errorOf([&] { loadSetupSettings(path, loaded); });
        if (error || (valuesOf(loaded) != valuesOf(first) && valuesOf(loaded) != valuesOf(second))) {
            if (wrongLoads++ == 0) firstWrongLoad = error ? error->what() : "a mixture of both files";
        }
    }
    writer.join();

    EXPECT_EQ(writerFailure, "");
    EXPECT_EQ(wrongLoads, 0) << "of " << loads << " loads; the first: " << firstWrongLoad;
    EXPECT_GE(saves, 20);
    EXPECT_GE(loads, 20);
}

}  // namespace
}  // namespace quib
