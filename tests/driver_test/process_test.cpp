// Starting, watching and ending programs; the test's program folder.
#include <atomic>
#include <filesystem>
#include <thread>
#include <utility>

#include "tests/driver_test/probe_test.h"

namespace quib::test {

namespace {

bool processEnded(DWORD id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process) return true;
    const bool ended = WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

}  // namespace

using ProcessTest = ProbeTest;

TEST_F(ProcessTest, StartsInTheGivenFolderAndReportsItsExitCode) {
    EXPECT_EQ(startLine(), L"cwd " + folder.path());
    EXPECT_TRUE(probe->running());
    EXPECT_THROW(probe->exitCode(), DriverError);

    postClick(waitForChild(window, WindowMatch{L"Button", L"Quit"}));

    ASSERT_TRUE(probe->waitForExit());
    EXPECT_EQ(probe->exitCode(), 3u);
}

// Wine 8 runs the test elevated and Wine 10 as the standard user; under either, a program
// runs with the rights it was started with.
TEST(ProcessRights, AProgramRunsWithTheRightsItWasStartedWith) {
    const ProgramFolder folder;
    for (const auto& [rights, elevated] :
         {std::pair{Rights::Administrator, true}, std::pair{Rights::StandardUser, false}}) {
        const Process program(folder.path(L"probe.exe"), folder.path(), rights);
        HANDLE token = nullptr;
        ASSERT_TRUE(OpenProcessToken(program.handle(), TOKEN_QUERY, &token));
        TOKEN_ELEVATION elevation{};
        DWORD size = 0;
        EXPECT_TRUE(GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size));
        CloseHandle(token);
        EXPECT_EQ(elevation.TokenIsElevated != 0, elevated) << (elevated ? "administrator" : "standard user");
    }
}

TEST_F(ProcessTest, EndsWhatTheProgramStartedWhenItIsDestroyed) {
    pressKey(VK_F9);
    ASSERT_EQ(events(L"child ").size(), 1u);
    const DWORD child = std::stoul(events(L"child ").front().substr(6));
    EXPECT_EQ(probe->ids(), (std::vector<DWORD>{probe->id(), child}));
    waitFor([&] { return topLevelWindows(*probe).size() >= 2; }, "the child's window");
    const DWORD parent = probe->id();

    probe.reset();

    EXPECT_TRUE(processEnded(parent));
    EXPECT_TRUE(processEnded(child));
}

TEST_F(ProcessTest, TerminateEndsTheProgramWithExitCodeOne) {
    probe->terminate();
    EXPECT_FALSE(probe->running());
    EXPECT_EQ(probe->exitCode(), 1u);
    EXPECT_TRUE(topLevelWindows(*probe).empty());
}

TEST_F(ProcessTest, CpuTimeGrowsWhileTheProgramWorksAndNotWhileItWaits) {
    const Millis start = probe->cpuTime();
    std::this_thread::sleep_for(Millis(500));
    const Millis idle = probe->cpuTime();
    EXPECT_LT((idle - start).count(), 100);

    pressKey(VK_F7);  // the probe keeps the processor busy for 300 ms

    ASSERT_EQ(events(L"busy"), std::vector<std::wstring>{L"busy"});
    EXPECT_GE((probe->cpuTime() - idle).count(), 250);
}

TEST_F(ProcessTest, FileReadWatchSeesAReadAndNothingElse) {
    folder.writeFile(L"probe.txt", "hello");
    FileReadWatch watch(folder.path(L"probe.txt"));
    std::this_thread::sleep_for(Millis(300));
    EXPECT_FALSE(watch.fileWasRead());

    pressKey(VK_F8);  // the probe reads probe.txt

    EXPECT_EQ(events(L"read"), std::vector<std::wstring>{L"read 5"});
    EXPECT_TRUE(watch.fileWasRead());
}

TEST_F(ProcessTest, WaitsGiveUpAtTheirTimeoutWithAMessage) {
    const auto start = std::chrono::steady_clock::now();
    try {
        waitForTopLevel(*probe, WindowMatch{L"", L"No such window"}, Millis(300));
        FAIL() << "found a window that does not exist";
    } catch (const DriverError& error) {
        // It says what it waited for, and what the program showed instead.
        const std::string message = error.what();
        EXPECT_EQ(
            message.rfind("timed out after 300 ms waiting for a window with the text \"No such window\" of process " +
                              std::to_string(probe->id()) + "; processes: 1, visible windows: ",
                          0),
            0u)
            << message;
        EXPECT_NE(message.find("(\"QuibDriverProbe\", \"Driver Probe\")"), std::string::npos) << message;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, Millis(2000));
}

TEST(ProgramFolderTest, HoldsExactBytesAndIsRemovedAtTheEnd) {
    const std::string bytes("line\r\nnext\n\0\xff", 13);
    std::wstring path;
    {
        ProgramFolder folder;
        path = folder.path();
        EXPECT_TRUE(folder.exists(L"probe.exe"));
        folder.writeFile(L"data.bin", bytes);
        EXPECT_EQ(folder.readFile(L"data.bin"), bytes);
        EXPECT_EQ(std::filesystem::file_size(folder.path(L"data.bin")), 13u);
        folder.removeFile(L"data.bin");
        EXPECT_FALSE(folder.exists(L"data.bin"));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A reader that opens the file again and again, sharing it as the calculator does, reads
// either the old bytes or the new ones whole, never a file cut short; the folder is left
// with the file alone.
TEST(ProgramFolderTest, ReplacesAFileInOneStep) {
    ProgramFolder folder(std::vector<std::wstring>{});
    const std::wstring path = folder.path(L"quibcalc.ini");
    const std::string texts[2] = {std::string(4000, 'a'), std::string(3000, 'b')};
    folder.writeFile(L"quibcalc.ini", texts[0]);
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0}, partReads{0};
    std::thread reader([&] {
        while (writing) {
            const HANDLE file =
                CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) continue;
            std::string text(8000, '\0');
            DWORD read = 0;
            ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
            CloseHandle(file);
            text.resize(read);
            ++reads;
            if (text != texts[0] && text != texts[1]) ++partReads;
            std::this_thread::sleep_for(Millis(1));  // reads come and go, as the calculator's repaints do
        }
    });
    for (int i = 1; i <= 200; ++i) folder.replaceFile(L"quibcalc.ini", texts[i % 2]);
    writing = false;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partReads, 0);
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), texts[0]);
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::wstring>{L"quibcalc.ini"});
}

TEST(ProgramFolderTest, CopiesTheWholeStageOrOnlyTheChosenFiles) {
    ProgramFolder whole;
    EXPECT_TRUE(whole.exists(L"probe.exe"));
    EXPECT_EQ(whole.readFile(L"data\\note.txt"), "note");

    ProgramFolder chosen({L"data\\note.txt"});
    EXPECT_EQ(chosen.readFile(L"data\\note.txt"), "note");
    EXPECT_FALSE(chosen.exists(L"probe.exe"));

    ProgramFolder empty(std::vector<std::wstring>{});
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

}  // namespace quib::test
