#pragma once

#include <stdexcept>
#include <string>

namespace grodomat {

// Input/output error codes and their texts, as the program has always shown them.
namespace InOutCode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int FileAccessDenied = 5;
inline constexpr int ReadBeyondEndOfFile = 100;
inline constexpr int DiskFull = 101;
} // namespace InOutCode

std::string inOutErrorText(int code);

// An input/output failure: the code and its text ("File not found", ...).
class InOutError : public std::runtime_error
{
public:
    explicit InOutError(int code);
    int code() const { return errorCode; }

private:
    int errorCode;
};

// A file that was read but is not a valid city file; the message is Polish, in UTF-8.
class CityFileFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace grodomat
