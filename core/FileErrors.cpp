#include "FileErrors.h"

namespace grodomat {

std::string inOutErrorText(int code)
{
    switch (code) {
    case InOutCode::FileNotFound:
        return "File not found";
    case InOutCode::InvalidFilename:
        return "Invalid filename";
    case InOutCode::TooManyOpenFiles:
        return "Too many open files";
    case InOutCode::FileAccessDenied:
        return "File access denied";
    case InOutCode::ReadBeyondEndOfFile:
        return "Read beyond end of file";
    case InOutCode::DiskFull:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(code);
    }
}

InOutError::InOutError(int code) : std::runtime_error(inOutErrorText(code)), errorCode(code) {}

} // namespace grodomat
