#pragma once
// The property the command builders keep for any outside text: a command
// either refuses it or carries it as exactly one argument, unchanged.
#include <string>
#include <vector>

#include "installer/core/progman_commands.h"

namespace quib::installer {

// Empty when the property holds for this group and program path, else what broke.
inline std::string roundTripFault(const std::string& group, const std::string& program) {
    const auto carriesOnly = [](const std::string& command, const std::string& name,
                                const std::vector<std::string>& arguments) -> std::string {
        const auto parsed = parseProgmanCommands(command);
        if (!parsed) return "unreadable: " + command;
        if (parsed->size() != 1) return "more than one command: " + command;
        if (parsed->front().name != name) return "other command: " + command;
        if (parsed->front().arguments != arguments) return "arguments changed: " + command;
        return {};
    };
    const bool quote = group.find('"') != std::string::npos || program.find('"') != std::string::npos;
    try {
        std::string fault = carriesOnly(showGroupCommand(group, 2), "ShowGroup", {group, "2"});
        if (fault.empty())
            fault = carriesOnly(addItemCommand(program, "QuibCalculator V1.0"), "AddItem",
                                {program, "QuibCalculator V1.0", program});
        if (fault.empty() && quote) fault = "a double quote was let through";
        return fault;
    } catch (const EProgManError&) {
        return quote ? std::string() : "refused a text without a double quote";
    }
}

}  // namespace quib::installer
