// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileErrors.h"

#include "CsvError.h"

#include <algorithm>

namespace grodomat {
namespace {

// Turns input/output codes into English or Polish text through one table lookup, where null means
// the code has no wording. The text functions then fall back to the bare number, and InOutError
// fixes its English message at construction.
const InOutErrorWording *wordingOf(int code)
{
    const auto found = std::ranges::find(InOutErrorWordings, code, &InOutErrorWording::code);
    // The pointer stays valid for the whole run, as the table is a namespace-scope constant.
    return found == InOutErrorWordings.end() ? nullptr : &*found;
}

} // namespace

bool hasTextOfItsOwn(int code)
{
    return wordingOf(code) != nullptr;
}

std::string inOutErrorText(int code)
{
    const auto *wording = wordingOf(code);
    // 5 gives "File access denied"; 59 is not in the table and gives "I/O error 59".
    return wording ? std::string(wording->english) : "I/O error " + std::to_string(code);
}

std::string polishInOutErrorText(int code)
{
    const auto *wording = wordingOf(code);
    return wording ? std::string(wording->polish)
                   : "błąd wejścia/wyjścia nr " + std::to_string(code);
}

std::string polishFileFailure(FileDeed deed, std::string_view fileName, int code)
{
    // Any deed other than Read is worded as saving.
    const std::string_view doing = deed == FileDeed::Read ? "odczytać" : "zapisać";
    return "nie można " + std::string(doing) + " pliku " + polishQuoted(fileName) + ": " +
           polishInOutErrorText(code);
}

InOutError::InOutError(int code) : std::runtime_error(inOutErrorText(code)), errorCode(code) {}

} // namespace grodomat
