#include "common/errors.h"

#include <utility>

namespace quib {

AppError::AppError(ErrorKind kind, std::string subject, int code)
    : kind_(kind), subject_(std::move(subject)), code_(code), message_(errorMessage(kind_, subject_, code_)) {}

namespace {

std::string inOutMessage(int code, const std::string& subject) {
    // clang-format off
    switch (code) {
    case io::FileNotFound: return "File not found";
    case io::PathNotFound: return "Invalid filename";
    case io::TooManyOpenFiles: return "Too many open files";
    case io::AccessDenied: return "File access denied";
    case io::ReadPastEnd: return "Read beyond end of file";
    case io::DiskFull: return "Disk full";
    case io::InvalidInput: return "Invalid numeric input";
    case io::LinkInTheWay: return "Link in the way: " + subject;
    case io::AlreadyExists:
        return "The folder " + subject + " was made by someone else before Setup could make it. Choose another folder";
    default: return "I/O error " + std::to_string(code);
    }
    // clang-format on
}

}  // namespace

std::string errorMessage(ErrorKind kind, const std::string& subject, int code) {
    // clang-format off
    switch (kind) {
    case ErrorKind::Conversion: return "'" + subject + "' is not a valid floating point value";
    case ErrorKind::IntegerConversion: return "'" + subject + "' is not a valid integer value";
    case ErrorKind::InOut: return inOutMessage(code, subject);
    case ErrorKind::DivisionByZero: return "Floating point division by zero";
    case ErrorKind::InvalidOperation: return "Invalid floating point operation";
    case ErrorKind::Overflow: return "Floating point overflow";
    case ErrorKind::FileOpen: return "Cannot open file \"" + subject + "\"";
    case ErrorKind::InvalidBitmap: return "Bitmap image is not valid";
    case ErrorKind::ProcessStart:
        // subject carries the system's text for the code, where the caller has one.
        return (subject.empty() ? "Cannot start program" : subject) + " (error " + std::to_string(code) + ")";
    case ErrorKind::ProgramManager:
    case ErrorKind::ReferenceRates: return subject;
    case ErrorKind::TooLongForANumber: return "The text is too long for a number";
    case ErrorKind::HelpFile: return "The help file \"" + subject + "\" is missing or damaged";
    case ErrorKind::SettingsRenewed:
        return "The settings file \"" + subject +
               "\" was damaged: it has been set aside beside itself, with the date in its name, and the "
               "settings of the program folder are used";
    case ErrorKind::UnprotectedFolder:
        return "The folder " + subject + " can be changed by users who are not administrators. Choose another folder";
    case ErrorKind::InUse: return "Cannot replace " + subject + ": it is in use";
    case ErrorKind::FileCopy: {
        const std::string message = inOutMessage(code, subject);
        return message.find(subject) == std::string::npos ? message + ": " + subject : message;
    }
    }
    // clang-format on
    return subject;
}

std::string errorBoxText(const std::exception& error) { return std::string(error.what()) + "."; }

}  // namespace quib
