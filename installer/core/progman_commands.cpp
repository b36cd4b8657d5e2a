/*
 * Writes Program Manager commands as bracketed text and reads such text back into names and
 * arguments. Writer and parser depend on the same two character classes: what the parser would
 * drop or split at, the writer puts in quotes. A double quote has no escape in this syntax, so the
 * writer throws on one.
 */
#include "installer/core/progman_commands.h"

namespace quib::installer {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isDelimiter(char c) { return c == ',' || c == '(' || c == ')' || c == '[' || c == ']'; }

// Skips blanks from at; returns the first position that is no blank.
std::size_t skipBlanks(const std::string& text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

}  // namespace

std::string ddeArgument(const std::string& text) {
    if (text.find('"') != std::string::npos) throw EProgManError::unquotable(text);
    // Blanks at either end would be dropped by the parser unless quoted; inner ones survive, so
    // "My Group" stays bare while "Quib (1)" is quoted.
    bool needsQuotes = !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
    for (char c : text) needsQuotes = needsQuotes || isDelimiter(c);
    return needsQuotes ? "\"" + text + "\"" : text;
}

std::string showGroupCommand(const std::string& group, int showCommand) {
    return "[ShowGroup(" + ddeArgument(group) + ", " + std::to_string(showCommand) + ")]";
}

std::string addItemCommand(const std::string& program, const std::string& caption) {
    // The caption is quoted below whatever it holds, so a double quote is the only character to
    // refuse.
    if (caption.find('"') != std::string::npos) throw EProgManError::unquotable(caption);
    const std::string path = ddeArgument(program);
    return "[AddItem(" + path + ", \"" + caption + "\", " + path + ")]";
}

std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(const std::string& text) {
    std::vector<ProgmanCommand> commands;
    std::size_t at = skipBlanks(text, 0);
    while (at < text.size()) {
        if (text[at] != '[') return std::nullopt;
        ProgmanCommand command;
        at = skipBlanks(text, at + 1);
        while (at < text.size() && !isBlank(text[at]) && !isDelimiter(text[at]) && text[at] != '"')
            command.name += text[at++];
        // Reached for "[]" and also for "[(a)]", where a delimiter stands in place of the name.
        if (command.name.empty()) return std::nullopt;
        at = skipBlanks(text, at);
        if (at < text.size() && text[at] == '(') {
            // At the start of each round at stands on "(" or ",", hence the at + 1. The body runs
            // at least once, so "[Name()]" yields one empty argument, while "[Name]" yields none.
            do {
                at = skipBlanks(text, at + 1);
                std::string argument;
                if (at < text.size() && text[at] == '"') {
                    const auto closing = text.find('"', at + 1);
                    if (closing == std::string::npos) return std::nullopt;
                    // Taken between the quotes as it stands, so commas, brackets and outer blanks
                    // survive.
                    argument = text.substr(at + 1, closing - at - 1);
                    at = skipBlanks(text, closing + 1);
                } else {
                    while (at < text.size() && !isDelimiter(text[at]) && text[at] != '"') argument += text[at++];
                    while (!argument.empty() && isBlank(argument.back())) argument.pop_back();
                }
                command.arguments.push_back(argument);
            } while (at < text.size() && text[at] == ',');
            // Also catches text behind a closing quote, as in "("a"b)", and a quote in the middle
            // of a bare argument.
            if (at >= text.size() || text[at] != ')') return std::nullopt;
            at = skipBlanks(text, at + 1);
        }
        if (at >= text.size() || text[at] != ']') return std::nullopt;
        commands.push_back(std::move(command));
        at = skipBlanks(text, at + 1);
    }
    // An empty or blank text never enters the loop and counts as no command sequence.
    if (commands.empty()) return std::nullopt;
    return commands;
}

}  // namespace quib::installer
