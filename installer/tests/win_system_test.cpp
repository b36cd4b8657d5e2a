// The installer's system pieces on the real file system, registry and shell.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "common/errors.h"
#include "installer/core/file_copy.h"
#include "installer/program_manager.h"
#include "installer/core/progman_commands.h"
#include "installer/registry.h"
#include "installer/win_files.h"
#include "tests/driver/host.h"
#include "tests/driver/program_folder.h"
#include "tests/driver/shell.h"
#include "ui/folders.h"
#include "ui/text.h"

namespace quib::installer {
namespace {

// A fresh folder below the temporary folder, removed afterwards.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root = ui::narrow(temp) + "quib-installer-" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryW(ui::widen(root).c_str(), nullptr);
    }
    // On the host, which follows none of the links a test made.
    void TearDown() override { test::removeOnHost(ui::widen(root)); }
    std::string path(const std::string& name) const { return root + "\\" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(ui::widen(path(name)).c_str(), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(ui::widen(path(name)).c_str(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const {
        return GetFileAttributesW(ui::widen(path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    int copyErrorCode(const std::string& source, const std::string& target) const {
        HeldDestination files(root, {});
        try {
            dateikopieren(files, path(source), path(target));
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::InOut);
            return error.code();
        }
        return 0;
    }
    std::string root;
};

// The same size gives the same content, so a test can call this again for the expected value. The
// pattern repeats after 251 bytes, which does not divide 2048: byte 0 is 0, byte 2048 is 2048 * 31
// % 251 = 236, so a block copied twice or out of place shows up.
std::string bytes(std::size_t size) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 31 % 251);
    return content;
}

using RealFiles = Scratch;

TEST_F(RealFiles, CopiesByteForByteAndReplaces) {
    for (std::size_t size : {0u, 2048u, 5000u}) {
        write("source", bytes(size));
        // Written anew for each size. With the empty source this text is the longer one, so a copy
        // that overwrites without truncating would leave its tail behind.
        write("target", "an older, longer content than some sources");
        EXPECT_EQ(copyErrorCode("source", "target"), 0);
        EXPECT_EQ(read("target"), bytes(size)) << size;
    }
}

TEST_F(RealFiles, ReadOnlySourceIsCopied) {
    write("source", "shipped");
    SetFileAttributesW(ui::widen(path("source")).c_str(), FILE_ATTRIBUTE_READONLY);
    // No target exists beforehand, so this also covers a copy that has to create it.
    EXPECT_EQ(copyErrorCode("source", "target"), 0);
    EXPECT_EQ(read("target"), "shipped");
}

TEST_F(RealFiles, FailuresCarryTheSystemCode) {
    write("source", "x");
    // A read-only file does not stop root, as the tests run here; a folder in the way does.
    CreateDirectoryW(ui::widen(path("images")).c_str(), nullptr);
    // The missing source must be noticed without leaving an empty target behind, which the next
    // check confirms.
    EXPECT_EQ(copyErrorCode("missing", "target"), io::FileNotFound);
    EXPECT_FALSE(exists("target"));
    // A missing folder on the way to the target has a code of its own, distinct from that of a
    // missing file.
    EXPECT_EQ(copyErrorCode("source", "no folder\\target"), io::PathNotFound);
    EXPECT_EQ(copyErrorCode("source", "images"), io::AccessDenied);
}

// A link where a target goes (on Windows a user's symbolic link or junction, here a
// host link, which Wine follows alike) is replaced by the copy, never written through.
TEST_F(RealFiles, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough) {
    write("source", "shipped");
    write("system.ini", "a system file");
    CreateDirectoryW(ui::widen(path("system")).c_str(), nullptr);
    test::makeHostLink(ui::widen(path("ReadMe.doc")), ui::widen(path("system.ini")));
    test::makeHostLink(ui::widen(path("images")), ui::widen(path("system")));
    // Proves that the link really leads to system.ini before the copy; otherwise the checks after
    // it would pass without a link having been involved.
    ASSERT_EQ(read("ReadMe.doc"), "a system file");
    EXPECT_EQ(copyErrorCode("source", "ReadMe.doc"), 0);
    EXPECT_EQ(read("ReadMe.doc"), "shipped");
    EXPECT_EQ(read("system.ini"), "a system file");
    // A link to a folder is no file to replace.
    EXPECT_EQ(copyErrorCode("source", "images"), io::AccessDenied);
    // Nothing may have landed inside the linked folder under the target's last name either.
    EXPECT_FALSE(exists("system\\images"));
}

// The result is the outermost link on the way, not the full path asked about: for
// A\Link\Quib\QuibCalc it is A\Link, although nothing below the link exists. A trailing backslash
// is not part of the result, and a path through real folders alone gives an empty string even when
// its last part is missing.
TEST_F(RealFiles, LinksOnTheWayToAFolderAreFound) {
    CreateDirectoryW(ui::widen(path("A")).c_str(), nullptr);
    CreateDirectoryW(ui::widen(path("A\\B")).c_str(), nullptr);
    CreateDirectoryW(ui::widen(path("Elsewhere")).c_str(), nullptr);
    test::makeHostLink(ui::widen(path("A\\Link")), ui::widen(path("Elsewhere")));
    // clang-format off
    const std::pair<std::string, std::string> cases[] = {
        {path("A\\B\\images"), ""},
        {path("A\\Link"), path("A\\Link")},
        {path("A\\Link\\Quib\\QuibCalc"), path("A\\Link")},
        {path("A\\Link\\"), path("A\\Link")},
    };
    // clang-format on
    for (const auto& [folder, link] : cases) EXPECT_EQ(firstLinkOnPath(folder), link) << folder;
    // The message must name the link itself, A\Link, rather than the folder that was asked for, so
    // that the user knows what to remove.
    try {
        refuseLinksOnPath(path("A\\Link\\images"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.code(), io::LinkInTheWay);
        EXPECT_EQ(errorBoxText(error), "Link in the way: " + path("A\\Link") + ".");
    }
}

// Held, a file can be neither written nor renamed nor removed; held files of other bytes
// are told apart.
TEST_F(RealFiles, AHeldFileStaysAsItIsAndIsComparedByItsBytes) {
    const std::string program = bytes(5000);
    write("setup.ex_", program);
    write("setup.exe", program);
    const std::wstring held = ui::widen(path("setup.exe"));
    {
        const HeldFile shipped(path("setup.ex_"));
        const HeldFile copy = HeldDestination(root, {}).holdFile(path("setup.exe"));
        for (const auto& file : {held, ui::widen(path("setup.ex_"))}) {
            const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr);
            EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << ui::narrow(file);
            if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
            EXPECT_FALSE(MoveFileW(file.c_str(), ui::widen(path("moved")).c_str())) << ui::narrow(file);
            EXPECT_FALSE(DeleteFileW(file.c_str())) << ui::narrow(file);
        }
        // Read as the system reads a program it starts.
        EXPECT_EQ(read("setup.exe"), program);
        EXPECT_TRUE(copy.sameBytesAs(shipped));
        // Compared again from the start.
        EXPECT_TRUE(shipped.sameBytesAs(copy));
    }
    EXPECT_TRUE(DeleteFileW(held.c_str()));

    std::string changed = program;
    changed[4000] ^= 1;
    const HeldFile shipped(path("setup.ex_"));
    for (const std::string& other : {changed, program.substr(0, 4096), program + "x", std::string()}) {
        write("setup.exe", other);
        EXPECT_FALSE(HeldFile(path("setup.exe")).sameBytesAs(shipped)) << other.size() << " bytes taken";
    }
    EXPECT_THROW(HeldFile(path("missing.exe")), AppError);
    EXPECT_THROW(HeldDestination(root, {}).holdFile(path("missing.exe")), AppError);
}

// Two system codes are folded into io::DiskFull, while ERROR_CRC comes back with its own number,
// so the user still sees the system's code for it.
TEST(FileErrors, AFullMediumIsDiskFullHoweverTheSystemWordsIt) {
    // clang-format off
    const std::pair<DWORD, int> cases[] = {
        {ERROR_DISK_FULL, io::DiskFull},         {ERROR_HANDLE_DISK_FULL, io::DiskFull},
        {ERROR_FILE_NOT_FOUND, io::FileNotFound}, {ERROR_ACCESS_DENIED, io::AccessDenied},
        {ERROR_CRC, ERROR_CRC},
    };
    // clang-format on
    for (const auto& [system, reported] : cases) EXPECT_EQ(fileErrorCode(system), reported) << system;
}

TEST_F(RealFiles, CreatesParentsFirst) {
    HeldDestination destination(path("A\\B"), {"images"});
    EXPECT_FALSE(destination.directoryExists(path("A")));
    createDirectoryWithParents(destination, path("A\\B\\images"));
    for (const char* folder : {"A", "A\\B", "A\\B\\images"}) {
        EXPECT_TRUE(destination.directoryExists(path(folder))) << folder;
        EXPECT_TRUE(exists(folder)) << folder;
    }
    EXPECT_FALSE(destination.directoryExists(path("A\\B\\missing")));
    write("A\\B\\file", "x");
    EXPECT_FALSE(destination.directoryExists(path("A\\B\\file")));
}

std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AppError& error) {
        return errorBoxText(error);
    }
    return "";
}

// A folder made by someone else after the installer looked, while it was asking, is not
// taken for its own: the installation stops naming it, and nothing is made in it.
TEST_F(RealFiles, AFolderMadeMeanwhileByAnotherIsNotTaken) {
    HeldDestination destination(path("Race\\Quib"), {"images"});
    CreateDirectoryW(ui::widen(path("Race")).c_str(), nullptr);
    EXPECT_EQ(
        errorOf([&] { createDirectoryWithParents(destination, path("Race\\Quib")); }),
        "The folder " + path("Race") + " was made by someone else before Setup could make it. Choose another folder.");
    EXPECT_FALSE(exists("Race\\Quib"));
}

// Held, the folders on the way can be neither renamed nor removed, made or found.
TEST_F(RealFiles, HeldFoldersStayWhereTheyAre) {
    CreateDirectoryW(ui::widen(path("Dest")).c_str(), nullptr);
    {
        HeldDestination destination(path("Dest"), {"images"});
        createDirectoryWithParents(destination, path("Dest\\images"));
        for (const char* folder : {"Dest", "Dest\\images"}) {
            EXPECT_FALSE(MoveFileW(ui::widen(path(folder)).c_str(), ui::widen(path("moved")).c_str())) << folder;
            EXPECT_FALSE(RemoveDirectoryW(ui::widen(path(folder)).c_str())) << folder;
        }
        EXPECT_FALSE(MoveFileW(ui::widen(root).c_str(), ui::widen(root + "-moved").c_str()));
    }
    EXPECT_TRUE(RemoveDirectoryW(ui::widen(path("Dest\\images")).c_str()));
    EXPECT_TRUE(MoveFileW(ui::widen(path("Dest")).c_str(), ui::widen(path("moved")).c_str()));
}

// A link on the way is refused by the folder opened, not by its path alone: Windows opens
// the link itself and says it is one, Wine follows it and says where it leads.
TEST_F(RealFiles, AFolderOpenedThroughALinkIsRefused) {
    CreateDirectoryW(ui::widen(path("A")).c_str(), nullptr);
    CreateDirectoryW(ui::widen(path("Elsewhere")).c_str(), nullptr);
    test::makeHostLink(ui::widen(path("A\\Link")), ui::widen(path("Elsewhere")));
    for (const char* destination : {"A\\Link", "A\\Link\\Quib"}) {
        EXPECT_EQ(errorOf([&] { HeldDestination(path(destination), {"images"}); }),
                  "Link in the way: " + path("A\\Link") + ".")
            << destination;
    }
}

// Rights as Wine reports them from the host's: a folder that everyone may write, or that
// another user owns, is refused by name; the folders on the way and those it makes pass.
TEST_F(RealFiles, AFolderOthersCanChangeIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> command;  // given the folder's host path
    };
    const Case cases[] = {
        {"everyone may write it", {"chmod", "o+w"}},
        {"another user owns it", {"chown", "nobody"}},
    };
    for (const auto& c : cases) {
        const std::string folder = path("Shared");
        CreateDirectoryW(ui::widen(folder).c_str(), nullptr);
        EXPECT_NO_THROW({ const HeldDestination held(folder, {"images"}); }) << c.what;
        auto command = c.command;
        command.push_back(test::unixPath(ui::widen(folder)));
        ASSERT_EQ(test::runOnHost(command), 0) << c.what;
        for (const std::string& destination : {folder, folder + "\\Quib\\QuibCalc"}) {
            EXPECT_EQ(
                errorOf([&] { HeldDestination(destination, {"images"}); }),
                "The folder " + folder + " can be changed by users who are not administrators. Choose another folder.")
                << c.what;
        }
        test::removeOnHost(ui::widen(folder));
    }
}

// Folders whose path is longer than MAX_PATH, made one inside the other below the
// temporary folder and removed one by one: the shell's removal of a tree goes astray
// in them. Under Wine no program can start in such a folder, but one can go there.
class LongFolder {
public:
    // A path is recorded only once its folder exists, so the destructor removes nothing it did not
    // make. Each round adds 36 characters: from a first path of 50, the seventh folder has 50 + 6
    // * 36 = 266, more than MAX_PATH (260), and the loop ends. A failed creation ends it earlier,
    // and path() then returns an empty string.
    LongFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::string folder = ui::narrow(temp) + "quib-long-" + std::to_string(GetCurrentProcessId());
        while (CreateDirectoryW(ui::widen(folder).c_str(), nullptr)) {
            made_.push_back(folder);
            if (folder.size() > MAX_PATH) break;
            folder += "\\a folder with a name of some length";
        }
    }
    // Runs from the innermost folder outwards, because RemoveDirectoryW removes empty folders
    // only.
    ~LongFolder() {
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            RemoveDirectoryW(ui::widen(*folder).c_str());
    }
    // A copy would remove the same folders a second time, and while the other object still needs
    // them.
    LongFolder(const LongFolder&) = delete;
    LongFolder& operator=(const LongFolder&) = delete;
    // Empty when it could not be made.
    std::string path() const { return made_.empty() || made_.back().size() <= MAX_PATH ? "" : made_.back(); }

private:
    // In the order of creation, outermost first; path() and the destructor rely on it.
    std::vector<std::string> made_;
};

// The process's current directory for as long as it lives, then the one before.
class CurrentDirectoryAt {
public:
    // The size asked for first includes the terminating null, and the second call returns the
    // length without it, so before_ ends up as the exact path at any length. changed_ keeps the
    // result of the switch, because a constructor cannot return it.
    explicit CurrentDirectoryAt(const std::string& folder) : before_(GetCurrentDirectoryW(0, nullptr), L'\0') {
        before_.resize(GetCurrentDirectoryW(static_cast<DWORD>(before_.size()), before_.data()));
        changed_ = SetCurrentDirectoryW(ui::widen(folder).c_str());
    }
    ~CurrentDirectoryAt() { SetCurrentDirectoryW(before_.c_str()); }
    CurrentDirectoryAt(const CurrentDirectoryAt&) = delete;
    CurrentDirectoryAt& operator=(const CurrentDirectoryAt&) = delete;
    bool changed() const { return changed_ != FALSE; }

private:
    std::wstring before_;
    BOOL changed_;
};

TEST(Paths, CurrentDirectoryAndFullPathsAtAnyLength) {
    const LongFolder deep;
    ASSERT_NE(deep.path(), "");
    // Declared after deep and therefore destroyed before it: the process leaves the folder first,
    // and only then can LongFolder remove it. In the other order the innermost folder would be in
    // use as the current directory.
    const CurrentDirectoryAt inDeep(deep.path());
    ASSERT_TRUE(inDeep.changed());
    EXPECT_EQ(ui::narrow(ui::currentDirectory()), deep.path());
    EXPECT_EQ(fullPath("."), deep.path());
    EXPECT_EQ(fullPath("images"), deep.path() + "\\images");
    // A drive alone is the current folder of that drive, as the system gives it: with a backslash.
    EXPECT_EQ(fullPath(deep.path().substr(0, 2)), deep.path() + "\\");
}

// The buffer starts out empty, so a variable that is not set gives an empty string.
std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

TEST(Registry, ProgramFilesExpandedAndStartupFromTheUser) {
    // The assertions on non-empty values keep the comparisons meaningful: a missing value reads as
    // empty on both sides and would otherwise count as equal.
    ASSERT_FALSE(environment(L"ProgramFiles").empty());
    EXPECT_EQ(readProgramFilesPath(), ui::narrow(environment(L"ProgramFiles")));
    ASSERT_FALSE(test::shellFolder(CSIDL_STARTUP).empty());
    EXPECT_EQ(readStartupFolder(), ui::narrow(test::shellFolder(CSIDL_STARTUP)));
}

struct Shortcut {
    std::wstring path, workingDirectory, icon;
};

// Reads a .lnk file back through the shell's own link object. It needs COM started on this thread,
// which the ShortcutClient fixture does. If the object cannot be made or the file not loaded, the
// fields stay empty, so a missing shortcut appears as a failed comparison in the test.
Shortcut readShortcut(const std::wstring& file) {
    Shortcut shortcut;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    wchar_t text[MAX_PATH] = L"";
    int icon = 0;
    // Each step needs the pointer from the one before, and && stops at the first failure. Both
    // pointers start as null, so the releases below touch only what was obtained.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        // SLGP_RAWPATH gives the path as the link stores it, with environment variables left
        // unexpanded.
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        shortcut.path = text;
        link->GetWorkingDirectory(text, MAX_PATH);
        shortcut.workingDirectory = text;
        link->GetIconLocation(text, MAX_PATH, &icon);
        shortcut.icon = text;
    }
    if (persist) persist->Release();
    if (link) link->Release();
    return shortcut;
}

class ShortcutClient : public Scratch {
protected:
    // The order matters: Scratch::SetUp sets root, which path() needs, and COM has to be running
    // before the client is made. The start-up folder is called Autostart here, so the tests do not
    // depend on the English name.
    void SetUp() override {
        Scratch::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CreateDirectoryW(ui::widen(path("Programs")).c_str(), nullptr);
        CreateDirectoryW(ui::widen(path("Programs\\Autostart")).c_str(), nullptr);
        CreateDirectoryW(ui::widen(path("Quib Calc (x86)")).c_str(), nullptr);
        write("Quib Calc (x86)\\QuibCalculator.exe", "MZ");
        client = shortcutClient(ui::widen(path("Programs")), ui::widen(path("Programs\\Autostart")));
        ASSERT_TRUE(client);
    }
    void TearDown() override {
        // The reverse of SetUp: the client goes while COM is still running, then COM, then the
        // folder. In a test that moved the client into a TProgramManager, reset finds nothing left
        // to do.
        client.reset();
        CoUninitialize();
        Scratch::TearDown();
    }
    std::unique_ptr<CommandChannel> client;
};

TEST_F(ShortcutClient, AddsTheItemToTheGroupShownLast) {
    // The folder name holds spaces and a closing parenthesis, and the path stands unquoted in the
    // command, so the client must not take that parenthesis for the end of the arguments.
    const std::string program = path("Quib Calc (x86)\\QuibCalculator.exe");
    TProgramManager manager(std::move(client));
    // Written in lower case on purpose: group names are matched with the start-up folder
    // regardless of case.
    manager.ShowGroup("autostart");
    manager.AddItem("QuibCalculator V1.0", program);
    const Shortcut item = readShortcut(ui::widen(path("Programs\\Autostart\\QuibCalculator V1.0.lnk")));
    EXPECT_EQ(item.path, ui::widen(program));
    EXPECT_EQ(item.workingDirectory, ui::widen(path("Quib Calc (x86)")));
    EXPECT_EQ(item.icon, ui::widen(program));
}

TEST_F(ShortcutClient, OtherGroupsLieBelowPrograms) {
    const std::string program = path("Quib Calc (x86)\\QuibCalculator.exe");
    // No test code makes a Tools folder, so the client has to create it before the item can be
    // found there.
    ASSERT_TRUE(client->execute(showGroupCommand("Tools", 1)));
    // addItemCommand takes the path first and the caption second, the reverse of
    // TProgramManager::AddItem; both are strings, so the compiler would not notice a swap.
    ASSERT_TRUE(client->execute(addItemCommand(program, "Calc")));
    EXPECT_EQ(readShortcut(ui::widen(path("Programs\\Tools\\Calc.lnk"))).path, ui::widen(program));
    // Refused are an empty text, ShowGroup without its second argument, an unknown command, and an
    // AddItem text that lacks its closing bracket. The answer is false, not an exception.
    for (const char* refused : {"", "[ShowGroup(Tools)]", "[Delete(x)]", "[AddItem(x, \"y\")"})
        EXPECT_FALSE(client->execute(refused)) << refused;
}

// Sends what it is given to a list; refuses from the given command on.
class RecordingChannel : public CommandChannel {
public:
    // The list belongs to the test and is held by reference, so it can still be read after the
    // channel has moved into a manager; it has to outlive the channel.
    RecordingChannel(std::vector<std::string>& sent, std::size_t failFrom) : sent_(sent), failFrom_(failFrom) {}
    bool execute(const std::string& command) override {
        // The limit counts recorded commands, and refused ones are not recorded: with 0 every
        // command fails, with 99 none does in a test that sends three.
        if (sent_.size() >= failFrom_) return false;
        sent_.push_back(command);
        return true;
    }

private:
    std::vector<std::string>& sent_;
    std::size_t failFrom_;
};

// An empty result means that nothing was thrown; exceptions other than EProgManError pass through
// to the test framework.
std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const EProgManError& error) {
        return error.what();
    }
    return "";
}

// Programs\..\Escaped would be a folder beside Programs: only a plain name is a group.
TEST_F(ShortcutClient, AGroupIsOnePlainFolderName) {
    const std::string program = path("Quib Calc (x86)\\QuibCalculator.exe");
    for (const std::string group : {"x/../../Escaped", "../Escaped", "..\\Escaped", "..", "Escaped/.."}) {
        // A fresh client for each name, so that no group shown in an earlier round can receive the
        // item.
        TProgramManager manager(shortcutClient(ui::widen(path("Programs")), ui::widen(path("Programs\\Autostart"))));
        // ShowGroup throws before AddItem is reached, and the text proves that the group was
        // refused, not the item.
        EXPECT_EQ(errorText([&] {
                      manager.ShowGroup(group);
                      manager.AddItem("QuibCalculator V1.0", program);
                  }),
                  "Could not show group " + group);
        EXPECT_FALSE(exists("Escaped")) << group;
        // Covers the name "..": Programs\.. is the scratch folder itself, where the item would lie
        // without any Escaped folder being made.
        EXPECT_FALSE(exists("QuibCalculator V1.0.lnk")) << group;
    }
}

TEST(ProgramManager, SendsTheCommandsAndNamesWhatFailed) {
    std::vector<std::string> sent;
    TProgramManager manager(std::make_unique<RecordingChannel>(sent, 99));
    manager.ShowGroup("StartUp");
    manager.AddItem("QuibCalculator V1.0", "D:\\Calc\\QuibCalculator.exe");
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "[ShowGroup(StartUp, 2)]", "[ShowGroup(StartUp, 1)]",
                  "[AddItem(D:\\Calc\\QuibCalculator.exe, \"QuibCalculator V1.0\", D:\\Calc\\QuibCalculator.exe)]"}));

    sent.clear();
    TProgramManager refusing(std::make_unique<RecordingChannel>(sent, 0));
    // The channel refuses the first of the two ShowGroup commands, and that alone must end the
    // call with the group's name in the error.
    EXPECT_EQ(errorText([&] { refusing.ShowGroup("StartUp"); }), "Could not show group StartUp");
    EXPECT_EQ(errorText([&] { refusing.AddItem("QuibCalculator V1.0", "D:\\x"); }),
              "Could not add item QuibCalculator V1.0");
    EXPECT_TRUE(sent.empty());
}

// Against the system's own shell: the conversation and the texts as it reads them.
TEST_F(ShortcutClient, TheShellMakesTheItemOfTheCommands) {
    // This group lies in the user's real Programs folder, outside the scratch folder, so the
    // process id keeps its name apart from others and the test removes it itself at the end.
    const std::wstring group = L"Quib Shell Test " + std::to_wstring(GetCurrentProcessId());
    const std::wstring groupFolder = test::shellFolder(CSIDL_PROGRAMS) + L"\\" + group;
    const std::string program = path("Quib Calc (x86)\\QuibCalculator.exe");
    const std::string caption = "Quib \xC3\x9C";     // a non-ASCII caption survives the transfer
    CreateDirectoryW(groupFolder.c_str(), nullptr);  // the shell shows existing groups only
    auto conversation = connectProgman();
    ASSERT_TRUE(conversation);
    TProgramManager manager(std::move(conversation));
    manager.ShowGroup(ui::narrow(group));
    manager.AddItem(caption, program);

    const std::wstring item = groupFolder + L"\\" + ui::widen(caption) + L".lnk";
    // The shell is another process and the file may appear after the command was accepted, so this
    // waits up to 100 * 100 ms = 10 seconds and stops as soon as the item exists. After a timeout
    // readShortcut returns an empty path and the comparison fails.
    for (int tries = 0; tries < 100 && GetFileAttributesW(item.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) Sleep(100);
    EXPECT_EQ(readShortcut(item).path, ui::widen(program));

    test::endFolderWindows(2);
    // The item goes before its folder, since only an empty folder can be removed.
    DeleteFileW(item.c_str());
    RemoveDirectoryW(groupFolder.c_str());
}

}  // namespace
}  // namespace quib::installer
