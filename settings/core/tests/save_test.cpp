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
#include "settings/core/settings_io.h"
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

// What the calculator's read of a file of these settings gives.
std::vector<std::int64_t> calculatorValuesOf(const SetupSettings& saved) {
    std::vector<std::int64_t> values{saved.countryIndex, saved.rates.at(saved.countryIndex)};
    for (TColor colour : coloursOf(saved)) values.push_back(colour);
    return values;
}

std::vector<std::int64_t> valuesOf(const CalculatorSettings& read) {
    std::vector<std::int64_t> values{read.countryIndex, static_cast<std::int64_t>(read.rate)};
    for (TColor colour : coloursOf(read)) values.push_back(colour);
    return values;
}

struct IgnoredColours : ButtonColourSink {
    void applyButtonColour(ButtonGroup, ColourRole, TColor) override {}
};

// setup saving while the calculator repaints: each repaint reads one whole file, the old or
// the new, and no save fails because a read is under way. The calculator reads once a
// repaint, with the window's other work between; both sides go on until each has had many
// turns, however fast or busy the machine is.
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

    constexpr int Turns = 100;
    std::atomic<int> reads{0};
    std::atomic<bool> saving{true};
    int saves = 0;
    std::string writerFailure;
    std::thread writer([&] {
        try {
            for (; saves < Turns || reads < Turns; ++saves) saveSetupSettings(path, saves % 2 ? first : second);
        } catch (const std::exception& error) {
            writerFailure = error.what();
        }
        saving = false;
    });

    int wrongReads = 0;
    std::string firstWrongRead;
    IgnoredColours sink;
    while (saving) {
        CalculatorSettings read = untouchedCalculator();
        const auto error = errorOf([&] { loadCalculatorSettings(path, ',', read, sink); });
        if (error || (valuesOf(read) != calculatorValuesOf(first) && valuesOf(read) != calculatorValuesOf(second))) {
            if (wrongReads++ == 0) firstWrongRead = error ? error->what() : "a mixture of both files";
        }
        ++reads;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();

    EXPECT_EQ(writerFailure, "") << "after " << saves << " saves";
    EXPECT_EQ(wrongReads, 0) << "of " << reads << " reads; the first: " << firstWrongRead;
}

// A read under way when the save comes, slow as a read can be at a busy moment: the save
// succeeds, and the reader reads the old file to its end.
TEST(SaveAndLoad, ReadUnderWayReadsTheOldFileAndTheSaveSucceeds) {
    TempFolder folder;
    const std::string path = folder.path();
    const std::string oldText = joined(withLine(referenceLines(), 2, "12"));
    writeBytes(path, oldText);

    std::string readText;
    std::atomic<bool> opened{false};
    std::thread reader([&] {
        settings_io::InputFile file(path);
        opened = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        char buffer[settings_io::ReadChunkSize];
        for (auto chunk = file.read(buffer, sizeof buffer); chunk.count > 0; chunk = file.read(buffer, sizeof buffer))
            readText.append(buffer, chunk.count);
    });
    while (!opened) std::this_thread::yield();
    const auto error = errorOf([&] { saveSetupSettings(path, referenceSettings()); });
    reader.join();

    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(readText, oldText);
    EXPECT_EQ(readBytes(path), joined(referenceLines()));
    EXPECT_EQ(folder.entries(), Names{"quibcalc.ini"});
}

// The names a save's temporary files have, and only those: what a save cut short left.
TEST(TemporaryName, IsTheNameASaveGivesItsTemporaryFile) {
    EXPECT_TRUE(settings_io::isTemporaryName("quibcalc.ini.1234-0.tmp", "quibcalc.ini"));
    EXPECT_TRUE(settings_io::isTemporaryName(settings_io::temporaryPath("pos.ini", 4294967295UL, 12), "pos.ini"));
    EXPECT_TRUE(settings_io::isTemporaryName("QUIBCALC.INI.7-3.TMP", "quibcalc.ini"));
    for (const char* name : {"quibcalc.ini", "quibcalc.ini.tmp", "quibcalc.ini.1234.tmp", "quibcalc.ini.-0.tmp",
                             "quibcalc.ini.1234-.tmp", "quibcalc.ini.12a4-0.tmp", "quibcalc.ini.1234-0.tmp.txt",
                             "quibcalc.ini.1234-0-1.tmp", "pos.ini.1234-0.tmp", "xquibcalc.ini.1234-0.tmp"})
        EXPECT_FALSE(settings_io::isTemporaryName(name, "quibcalc.ini")) << name;
}

}  // namespace
}  // namespace quib
