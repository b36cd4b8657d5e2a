#include "installer/program_manager.h"

#include <windows.h>
#include <ddeml.h>
#include <shlobj.h>

#include "installer/core/destination.h"
#include "installer/core/progman_commands.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

HDDEDATA CALLBACK ignoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class DdeConversation : public CommandChannel {
public:
    DdeConversation() {
        if (DdeInitializeW(&instance_, ignoreDdeEvents, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return;
        const HSZ progman = DdeCreateStringHandleW(instance_, L"PROGMAN", CP_WINUNICODE);
        conversation_ = DdeConnect(instance_, progman, progman, nullptr);
        DdeFreeStringHandle(instance_, progman);
    }
    DdeConversation(const DdeConversation&) = delete;
    DdeConversation& operator=(const DdeConversation&) = delete;
    ~DdeConversation() override {
        if (conversation_) DdeDisconnect(conversation_);
        if (instance_) DdeUninitialize(instance_);
    }
    bool connected() const { return conversation_ != nullptr; }

    // Started without waiting: the shell's own success is not looked at.
    bool execute(const std::string& command) override {
        std::wstring text = ui::widen(command);
        DWORD transaction = 0;
        return DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()),
                                    static_cast<DWORD>(text.size() + 1) * sizeof(wchar_t), conversation_, nullptr,
                                    CF_UNICODETEXT, XTYP_EXECUTE, TIMEOUT_ASYNC, &transaction) != nullptr;
    }

private:
    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
};

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    Interface** out() { return &pointer_; }
    void** outVoid() { return reinterpret_cast<void**>(&pointer_); }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

std::wstring lastComponent(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

std::wstring folderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }

private:
    bool initialised_;
};

bool makeShortcut(const std::wstring& file, const std::wstring& program, const std::wstring& icon) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.outVoid())))
        return false;
    ComPtr<IPersistFile> persist;
    return SUCCEEDED(link->SetPath(program.c_str())) &&
           SUCCEEDED(link->SetWorkingDirectory(folderOf(program).c_str())) &&
           SUCCEEDED(link->SetIconLocation(icon.c_str(), 0)) &&
           SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.outVoid())) &&
           SUCCEEDED(persist->Save(file.c_str(), TRUE));
}

class ShortcutClient : public CommandChannel {
public:
    ShortcutClient(std::wstring programsFolder, std::wstring startupFolder)
        : programsFolder_(std::move(programsFolder)),
          startupFolder_(std::move(startupFolder)),
          groupFolder_(programsFolder_) {}

    bool execute(const std::string& command) override {
        const auto commands = parseProgmanCommands(command);
        if (!commands) return false;
        for (const auto& each : *commands) {
            if (!carryOut(each)) return false;
        }
        return true;
    }

private:
    bool carryOut(const ProgmanCommand& command) {
        const auto& arguments = command.arguments;
        if (command.name == "ShowGroup" && arguments.size() == 2) {
            // A group is one folder inside Programs: a name with a separator or ".."
            // would put the item elsewhere.
            if (!arguments[0].empty() && !isPlainFolderName(arguments[0])) return false;
            const std::wstring group = ui::widen(arguments[0]);
            const bool isStartup =
                !group.empty() && lstrcmpiW(group.c_str(), lastComponent(startupFolder_).c_str()) == 0;
            groupFolder_ = isStartup       ? startupFolder_
                           : group.empty() ? programsFolder_
                                           : programsFolder_ + L"\\" + group;
            return true;
        }
        if (command.name == "AddItem" && arguments.size() == 3) {
            CreateDirectoryW(groupFolder_.c_str(), nullptr);
            return makeShortcut(groupFolder_ + L"\\" + ui::widen(arguments[1]) + L".lnk", ui::widen(arguments[0]),
                                ui::widen(arguments[2]));
        }
        return false;
    }

    ComApartment apartment_;
    std::wstring programsFolder_;
    std::wstring startupFolder_;
    std::wstring groupFolder_;
};

std::wstring shellFolder(int folder) {
    wchar_t path[MAX_PATH] = L"";
    return SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

std::wstring knownFolder(REFKNOWNFOLDERID folder) {
    wchar_t* path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(folder, KF_FLAG_CREATE, nullptr, &path))) result = path;
    CoTaskMemFree(path);
    return result;
}

// The program a shortcut file starts; empty when there is no shortcut to read.
std::wstring shortcutProgram(const std::wstring& file) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> persist;
    wchar_t program[MAX_PATH] = L"";
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.outVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, persist.outVoid())) ||
        FAILED(persist->Load(file.c_str(), STGM_READ)) ||
        FAILED(link->GetPath(program, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return {};
    return program;
}

}  // namespace

std::unique_ptr<CommandChannel> connectProgman() {
    auto conversation = std::make_unique<DdeConversation>();
    if (!conversation->connected()) return nullptr;
    return conversation;
}

std::unique_ptr<CommandChannel> shortcutClient(const std::wstring& programsFolder, const std::wstring& startupFolder) {
    if (programsFolder.empty()) return nullptr;
    auto client = std::make_unique<ShortcutClient>(programsFolder, startupFolder);
    ComPtr<IShellLinkW> probe;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, probe.outVoid())))
        return nullptr;
    return client;
}

std::unique_ptr<CommandChannel> userShortcutClient() {
    return shortcutClient(shellFolder(CSIDL_PROGRAMS), shellFolder(CSIDL_STARTUP));
}

void addItemForAllUsers(const std::string& caption, const std::string& program) {
    const std::wstring startup = knownFolder(FOLDERID_CommonStartup);
    if (startup.empty()) throw EProgManError::itemNotAdded(caption);
    const ComApartment apartment;
    const std::wstring item = startup + L"\\" + ui::widen(caption) + L".lnk";
    if (lstrcmpiW(shortcutProgram(item).c_str(), ui::widen(program).c_str()) == 0) return;
    auto client = shortcutClient(knownFolder(FOLDERID_CommonPrograms), startup);
    if (!client) throw EProgManError::itemNotAdded(caption);
    TProgramManager allUsers(std::move(client));
    allUsers.ShowGroup(ui::narrow(lastComponent(startup)));
    allUsers.AddItem(caption, program);
}

TProgramManager::TProgramManager() : channel_(connectProgman()) {
    if (!channel_) channel_ = userShortcutClient();
    if (!channel_) throw EProgManError::noLink();
}

TProgramManager::TProgramManager(std::unique_ptr<CommandChannel> channel) : channel_(std::move(channel)) {}

void TProgramManager::ShowGroup(const std::string& name) {
    for (int showCommand : {2, 1}) {
        if (!channel_->execute(showGroupCommand(name, showCommand))) throw EProgManError::groupNotShown(name);
    }
}

void TProgramManager::AddItem(const std::string& caption, const std::string& path) {
    if (!channel_->execute(addItemCommand(path, caption))) throw EProgManError::itemNotAdded(caption);
}

}  // namespace quib::installer
