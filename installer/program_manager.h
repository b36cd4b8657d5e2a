#pragma once
// TProgramManager: the shell's Program Manager interface, service and topic
// "PROGMAN", over DDE. Where no shell answers, our own client takes the same
// command texts and makes the items as shortcut files.
#include <memory>
#include <string>

namespace quib::installer {

// Carries out or hands on one command text; false when it could not be sent.
class CommandChannel {
public:
    virtual ~CommandChannel() = default;
    virtual bool execute(const std::string& command) = 0;
};

// The DDE conversation with the shell; nullptr when no server answers.
std::unique_ptr<CommandChannel> connectProgman();

// Our own client: ShowGroup picks the group's folder below programsFolder (the
// group named like the start-up folder is that folder), AddItem puts a
// shortcut into the group shown last, its working directory the program's
// folder. nullptr when shortcuts cannot be made.
std::unique_ptr<CommandChannel> shortcutClient(const std::wstring& programsFolder, const std::wstring& startupFolder);
// The same for the user's own Programs and StartUp folders.
std::unique_ptr<CommandChannel> userShortcutClient();

// Puts the item into the start-up folder of all users (FOLDERID_CommonStartup, made when
// missing) as our own client makes it, a shortcut with the program's folder as its working
// folder, unless a shortcut to the program has its name there already (the shell's, or an
// earlier installation's). Throws EProgManError "Could not add item " and the caption when
// it cannot.
void addItemForAllUsers(const std::string& caption, const std::string& program);

class TProgramManager {
public:
    // Opens the conversation, or our own client when no shell answers.
    // Throws EProgManError "Failed to establish DDE Link" when neither can be had.
    TProgramManager();
    explicit TProgramManager(std::unique_ptr<CommandChannel> channel);

    // Sends "[ShowGroup(name, 2)]", then "[ShowGroup(name, 1)]".
    void ShowGroup(const std::string& name);
    // Sends "[AddItem(path, "caption", path)]".
    void AddItem(const std::string& caption, const std::string& path);

private:
    std::unique_ptr<CommandChannel> channel_;
};

}  // namespace quib::installer
