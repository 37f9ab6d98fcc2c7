// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace grodomat {

// Where a CSV text is wrong, or doubtful, and why. The reason is Polish, in
// UTF-8; what() gives "wiersz L, kolumna C: reason".
class CsvError : public std::runtime_error
{
public:
    CsvError(int line, int column, const std::string &reason);

    int line() const { return errorLine; }
    int column() const { return errorColumn; }

private:
    int errorLine;
    int errorColumn;
};

// "wiersz L, kolumna C", the place named in CSV errors and warnings.
std::string csvPlace(int line, int column);

// The text with every character that cannot be seen written out, so that a
// message shows it whole and a terminal does not act on it: a control
// character as "\0", "\t", "\n", "\r", "\x1B" (or "\u0085" above ASCII), a
// byte that is not part of any UTF-8 character as "\xF3".
std::string visibleText(std::string_view text);

// The text between Polish quotes, as visibleText shows it: „Kraków”.
std::string polishQuoted(std::string_view text);

// The first control character of a UTF-8 text, named for a message
// ("znak sterujący \x1B (U+001B, ESC)"); empty when the text has none.
std::string firstControlCharacterName(std::string_view text);

} // namespace grodomat
