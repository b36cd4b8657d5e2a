#pragma once
// The errors the programs report. Each carries its kind; its message is worded
// once, in errors.cpp. The error box shows the message followed by a full stop.
#include <exception>
#include <string>

namespace quib {

enum class ErrorKind {
    Conversion,         // a text that is no floating-point number
    IntegerConversion,  // a text that is no 32-bit integer
    InOut,              // file I/O, with the system's error code
    DivisionByZero,     // floating-point division by zero
    InvalidOperation,   // invalid floating-point operation
    Overflow,           // floating-point overflow
    FileOpen,           // a picture file that cannot be opened, naming its path
    InvalidBitmap,      // a file that is no valid bitmap
    ProcessStart,       // a program that cannot be started, with the system's error code
    ProgramManager,     // the shell's Program Manager conversation
    TooLongForANumber,  // a text entered as a number that no display holds; never quoted
    HelpFile,           // a help file the viewer does not open, naming its path
    SettingsRenewed,    // a user's damaged settings file, set aside and copied anew, naming it
    ReferenceRates,     // today's rates could not be fetched, worded by setup
    UnprotectedFolder,  // a folder of an installation that others than administrators can change, naming it
    InUse,              // a file of an installation that is open and so cannot be replaced, naming it
    FileCopy,           // file I/O of an installation's copy, with the system's error code, naming the file
};

class AppError : public std::exception {
public:
    AppError(ErrorKind kind, std::string subject, int code = 0);
    ErrorKind kind() const { return kind_; }
    // The text the error names: the failed value text, a path, a group name ...
    const std::string& subject() const { return subject_; }
    int code() const { return code_; }
    // The message as the error box shows it, without the closing full stop.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ErrorKind kind_;
    std::string subject_;
    int code_;
    std::string message_;
};

// Raised by parseNumber for a text that is not a number.
class ConversionFailure : public AppError {
public:
    explicit ConversionFailure(std::string text) : AppError(ErrorKind::Conversion, std::move(text)) {}
};

// System error codes of the file operations, as the I/O messages know them.
namespace io {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadPastEnd = 100;
constexpr int DiskFull = 101;
constexpr int InvalidInput = 106;
// A folder or file on the way is a link (a junction, a symbolic link, any reparse
// point): the system's ERROR_REPARSE_POINT_ENCOUNTERED. The subject names it.
constexpr int LinkInTheWay = 4395;
// A folder the installer was about to make was there already, made by someone else since
// it looked: the system's ERROR_ALREADY_EXISTS. The subject names it.
constexpr int AlreadyExists = 183;
}  // namespace io

// Builds the message of an error; the one place where messages are worded.
std::string errorMessage(ErrorKind kind, const std::string& subject, int code);

// The text of an error as the error box shows it: the message and a full stop.
std::string errorBoxText(const std::exception& error);

}  // namespace quib
