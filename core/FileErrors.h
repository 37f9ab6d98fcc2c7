// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace grodomat {

// Input/output error codes. The first six have texts of their own, as the
// program has always shown them; the others are Windows error numbers, shown
// as "I/O error N" like every code without a text of its own.
namespace InOutCode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int FileAccessDenied = 5;
inline constexpr int ReadBeyondEndOfFile = 100;
inline constexpr int DiskFull = 101;

inline constexpr int NotEnoughMemory = 8;
inline constexpr int DeviceNotReady = 21;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int GeneralFailure = 31;
inline constexpr int NetworkError = 59;
inline constexpr int OperationAborted = 995;
} // namespace InOutCode

// A code with a text of its own: the runtime's English text and the Polish
// words the command-line tool uses for it.
struct InOutErrorWording
{
    int code;
    std::string_view english;
    std::string_view polish;
};

inline constexpr std::array<InOutErrorWording, 6> InOutErrorWordings = {{
    {InOutCode::FileNotFound, "File not found", "nie ma takiego pliku"},
    {InOutCode::InvalidFilename, "Invalid filename", "nieprawidłowa nazwa pliku"},
    {InOutCode::TooManyOpenFiles, "Too many open files", "za dużo otwartych plików"},
    {InOutCode::FileAccessDenied, "File access denied", "brak dostępu do pliku"},
    {InOutCode::ReadBeyondEndOfFile, "Read beyond end of file", "odczyt poza końcem pliku"},
    {InOutCode::DiskFull, "Disk full", "brak miejsca na dysku"},
}};

bool hasTextOfItsOwn(int code);

// "File not found", ..., or "I/O error N".
std::string inOutErrorText(int code);
// "nie ma takiego pliku", ..., or "błąd wejścia/wyjścia nr N".
std::string polishInOutErrorText(int code);

// What was being done with a file when it failed.
enum class FileDeed { Read, Save };

// "nie można zapisać pliku „powtorka.gd”: brak miejsca na dysku": the one
// Polish sentence for a failed file, in grodomat-csv and in "Postępy".
std::string polishFileFailure(FileDeed deed, std::string_view fileName, int code);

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
