#pragma once
// The command texts of the shell's Program Manager interface, and the parser
// with which our own client reads them back.
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"

namespace quib::installer {

class EProgManError : public AppError {
public:
    static EProgManError noLink() { return EProgManError("Failed to establish DDE Link"); }
    static EProgManError groupNotShown(const std::string& group) {
        return EProgManError("Could not show group " + group);
    }
    static EProgManError itemNotAdded(const std::string& caption) {
        return EProgManError("Could not add item " + caption);
    }
    // A double quote cannot be carried inside a command argument at all.
    static EProgManError unquotable(const std::string& text) {
        return EProgManError("The start-up entry cannot take a name holding a double quote: " + text);
    }

private:
    explicit EProgManError(std::string message) : AppError(ErrorKind::ProgramManager, std::move(message)) {}
};

// A text as one command argument: unchanged where it cannot be misread (also
// with inner blanks), in double quotes where it holds , ( ) [ ] or starts or
// ends with a blank. Throws EProgManError for a text holding a double quote.
std::string ddeArgument(const std::string& text);

// "[ShowGroup(group, showCommand)]"
std::string showGroupCommand(const std::string& group, int showCommand);
// "[AddItem(program, "caption", program)]": command line, name, icon file.
std::string addItemCommand(const std::string& program, const std::string& caption);

struct ProgmanCommand {
    std::string name;
    std::vector<std::string> arguments;
};

// Reads a sequence of "[Name(argument, ...)]" commands; blanks around names
// and arguments are dropped, a quoted argument is taken as it stands.
// Returns nothing for a text that is not such a sequence.
std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(const std::string& text);

}  // namespace quib::installer
