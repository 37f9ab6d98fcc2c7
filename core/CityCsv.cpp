// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"

#include "CityTable.h"
#include "Cp1250.h"
#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "PolishCount.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace grodomat {
namespace {

// Writes city records as semicolon-separated text and reads such text back into records. Export
// puts a byte-order mark and the header before one row per record. Import pulls rows one at a time
// from csv::RowReader, hands the first to checkHeader and the later ones to readCity, and both add
// their messages to one shared CityCsvImport, so a single pass reports many faults. What makes
// further reading pointless leaves the loop as an exception. One error anywhere empties the
// records, while warnings leave them in place.
constexpr std::string_view NameCaption = "Nazwa miasta";
constexpr std::string_view VoivodeshipCaption = "Województwo";
// Columns count from 1, as messages show them, so indexing a row takes one off: column 3, the
// first feature, is element 2.
constexpr int NameColumn = 1;
constexpr int VoivodeshipColumn = 2;
constexpr int FirstFeatureColumn = 3;
const std::string ColumnCountText = std::to_string(CityCsvColumnCount);

// What stops reading: nothing after it can be told apart from its consequences.
struct StopReading
{
};

// Cuts spaces and tabs only; a line end from a quoted cell stays, so a feature cell of "1" and a
// line end is an unknown value.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string codePointName(char32_t codePoint)
{
    // The largest 32-bit value still fits: "U+", eight hex digits and the closing zero take 11
    // bytes.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(codePoint));
    return name;
}

// "; zawiera znak sterujący …" when the text holds one, so that a message
// comparing texts that look alike says where they differ.
std::string controlCharacterNote(std::string_view text)
{
    const auto name = firstControlCharacterName(text);
    return name.empty() ? std::string() : "; zawiera " + name;
}

bool isKnownVoivodeship(std::string_view text)
{
    // The match is exact, so another letter case or a space at the end makes a voivodeship
    // unknown, which costs a warning and not the city.
    return std::find(Voivodeships.begin(), Voivodeships.end(), text) != Voivodeships.end();
}

// The names as texts a spreadsheet never runs; the features as the numbers they are.
std::string rowOf(const TCity &city)
{
    std::vector<std::string> fields{csv::formatTextField(textOf(city.Name)),
                                    csv::formatTextField(textOf(city.Voivodeship))};
    for (const auto feature : city.Features)
        fields.push_back(feature != 0 ? "1" : "0");
    // The fields are already formatted, so joinRow must join them; formatRow would quote the
    // quoted ones a second time.
    return csv::joinRow(fields);
}

// Checks the text row by row, keeping only the cities and the messages.
class CityCsvReader
{
public:
    // One reader serves one text: the result is moved out at the end, and the row count and the
    // map of names are not reset.
    CityCsvImport read(std::string_view text)
    {
        csv::RowReader reader(csv::withoutByteOrderMark(text), MaxCityCsvRowBytes,
                              csv::RowReader::BlankRows::Skip);
        csv::Row row;
        bool headerRead = false;
        try {
            while (reader.next(row)) {
                if (!headerRead)
                    checkHeader(row);
                else
                    readCity(row);
                // Set even when the header had errors, so that the next row is checked as a city
                // and not as a second header.
                headerRead = true;
            }
            if (!headerRead)
                error(1, 1, "brak wiersza nagłówka: plik nie zawiera żadnego wiersza");
        } catch (const CsvError &fault) {
            // The reader cannot go on after this fault, so it becomes the last error, after those
            // already found.
            result.errors.add(fault);
        } catch (const StopReading &) {
        }
        if (!result.errors.empty())
            result.records.clear();
        // The result is a member, so a plain return would copy all its records and messages.
        return std::move(result);
    }

private:
    void error(int line, int column, const std::string &reason)
    {
        result.errors.add(CsvError(line, column, reason));
    }

    void warning(int line, int column, const std::string &reason)
    {
        result.warnings.add(CsvError(line, column, reason));
    }

    // Reports the field's quoting fault, if any; true when the field can be checked further.
    bool wellQuoted(const csv::Field &field)
    {
        if (field.fault)
            result.errors.add(*field.fault);
        return !field.fault;
    }

    // Spreadsheets save plain CSV in the system's code page, Windows-1250 in
    // Poland, so the likeliest wrong file gets a message saying what to do.
    bool isUtf8(const csv::Field &field, int column)
    {
        // Only a failure without a code point is broken UTF-8. A real character that Windows-1250
        // lacks passes here, and shortText reports it by its code point.
        const auto failure = cp1250::firstUnencodable(field.text);
        if (failure && !failure->codePoint) {
            error(field.line, column,
                  "tekst nie jest zapisany w UTF-8; zapisz plik jako CSV w kodowaniu UTF-8");
            return false;
        }
        return true;
    }

    void checkHeader(const csv::Row &row)
    {
        const auto header = cityCsvHeader();
        const int line = row.front().line;
        // This comes before the quoting check because a header such as "A","B" also arrives as one
        // field: the reader notes a fault after the first closing quote and keeps the rest, commas
        // included, in the text.
        if (row.size() == 1 && row.front().text.find(',') != std::string::npos) {
            error(line, 1, "kolumny mają być rozdzielone średnikami, a nie przecinkami");
            throw StopReading();
        }
        const std::size_t common = std::min(row.size(), header.size());
        for (std::size_t i = 0; i < common; ++i) {
            const auto &field = row[i];
            const int column = int(i) + 1;
            // The tests run in this order and stop at the first that fails, so a field gets at
            // most one message.
            if (!wellQuoted(field) || !isUtf8(field, column) || field.text == header[i])
                continue;
            error(field.line, column,
                  "w nagłówku powinno być " + polishQuoted(header[i]) + ", a jest " +
                      polishQuoted(field.text) + controlCharacterNote(field.text));
        }
        // Only the first missing column is named, placed on the line where the last field ends, as
        // the missing one would follow it there.
        if (row.size() < header.size())
            error(row.back().lastLine, int(row.size()) + 1,
                  "w nagłówku brakuje kolumny " + polishQuoted(header[row.size()]));
        if (row.size() > header.size()) {
            const auto &extra = row[header.size()];
            error(extra.line, CityCsvColumnCount + 1,
                  "w nagłówku jest nadmiarowa kolumna " + polishQuoted(extra.text) +
                      "; nagłówek ma " + ColumnCountText + " kolumn");
        }
    }

    // Must pass before readCity indexes the row by column. A row of 5 fields is reported at column
    // 6, with the sixth caption of the header.
    bool hasColumnCount(const csv::Row &row)
    {
        const auto count = polishCount(long(row.size()), "kolumnę", "kolumny", "kolumn");
        if (row.size() < std::size_t(CityCsvColumnCount)) {
            error(row.back().lastLine, int(row.size()) + 1,
                  "brakuje kolumny " + polishQuoted(cityCsvHeader()[row.size()]) + " (wiersz ma " +
                      count + ", a powinien mieć " + ColumnCountText + ")");
            return false;
        }
        if (row.size() > std::size_t(CityCsvColumnCount)) {
            error(row[CityCsvColumnCount].line, CityCsvColumnCount + 1,
                  "wiersz ma " + count + ", a powinien mieć " + ColumnCountText +
                      "; średnik w tekście trzeba ująć w cudzysłów");
            return false;
        }
        return true;
    }

    // The name or voivodeship of a city, or nothing after reporting why it
    // cannot be one; text is the field's text without the apostrophe export
    // puts before a text that looks like a formula.
    std::optional<ShortString> shortText(const csv::Field &field, std::string_view text, int column,
                                         std::string_view what)
    {
        if (!wellQuoted(field) || !isUtf8(field, column))
            return std::nullopt;
        // Control characters need a check of their own: a tab or a line end has a place in
        // Windows-1250, so the next check would let it through.
        const auto control = firstControlCharacterName(text);
        if (!control.empty()) {
            error(field.line, column,
                  std::string(what) + " " + polishQuoted(text) + " zawiera " + control +
                      ", a w nazwie mogą być tylko znaki widoczne");
            return std::nullopt;
        }
        if (const auto failure = cp1250::firstUnencodable(text)) {
            const auto character = text.substr(failure->offset, failure->length);
            // The code point is present here: isUtf8 has passed the whole field, and text differs
            // from it by at most a leading apostrophe, so both calls meet the same first failure.
            error(field.line, column,
                  "znaku " + polishQuoted(character) + " (" + codePointName(*failure->codePoint) +
                      ") nie da się zapisać w kodowaniu Windows-1250 pliku miast");
            return std::nullopt;
        }
        // The limit is on stored bytes, one per character: "Łódź" counts as 4, though it takes 7
        // bytes in UTF-8. Without this check storeText would cut a longer text silently.
        const auto bytes = cp1250::encode(text).bytes;
        if (bytes.size() > std::size_t(NameLength)) {
            error(field.line, column,
                  std::string(what) + " " + polishQuoted(text) + " ma " +
                      polishCount(long(bytes.size()), "znak", "znaki", "znaków") +
                      ", a może mieć najwyżej " + std::to_string(NameLength));
            return std::nullopt;
        }
        // storeText leaves the bytes after the text as they were, so a ShortString reused from
        // another cell would keep the end of the older text.
        ShortString stored;
        storeText(stored, text);
        return stored;
    }

    // Gives 1 or 0, or nothing once an error has been reported. Spaces around the mark do not
    // matter: " x " is 1 and a cell of spaces is 0.
    std::optional<std::uint8_t> featureValue(const csv::Field &field, int column)
    {
        if (!wellQuoted(field) || !isUtf8(field, column))
            return std::nullopt;
        const auto value = trimmed(field.text);
        if (value == "1" || value == "x" || value == "X")
            return 1;
        if (value == "0" || value.empty())
            return 0;
        error(field.line, column,
              "nieznana wartość " + polishQuoted(field.text) + " w kolumnie " +
                  polishQuoted(FeatureCaptions[std::size_t(column - FirstFeatureColumn)]) +
                  controlCharacterNote(field.text) +
                  "; cecha występuje: 1 lub x, nie występuje: 0 lub puste pole");
        return std::nullopt;
    }

    void readCity(const csv::Row &row)
    {
        // Tested before counting, so row 1000 is still read and row 1001 stops the import. Rows
        // with errors count too; blank rows never get here.
        if (cityRows == MaxCities) {
            error(row.front().line, 1,
                  "lista ma więcej niż 1000 miast, a plik miast mieści najwyżej 1000");
            throw StopReading();
        }
        ++cityRows;
        if (!hasColumnCount(row))
            return;
        const auto &nameField = row[NameColumn - 1];
        const auto &voivodeshipField = row[VoivodeshipColumn - 1];
        // These are views into the row, whose storage the next row reuses, so they may not be kept
        // beyond this call.
        const auto nameText = csv::textOfTextField(nameField.text);
        const auto voivodeshipText = csv::textOfTextField(voivodeshipField.text);
        const auto name = shortText(nameField, nameText, NameColumn, "nazwa miasta");
        const auto voivodeship =
            shortText(voivodeshipField, voivodeshipText, VoivodeshipColumn, "nazwa województwa");
        TCity city;
        bool good = name && voivodeship;
        for (int f = 0; f < FeatureCount; ++f) {
            const int column = FirstFeatureColumn + f;
            const auto value = featureValue(row[std::size_t(column - 1)], column);
            // featureValue has already run on its own line; called to the right of && it would be
            // skipped after the first bad cell, and later cells would go unreported.
            good = good && value;
            // The 0 standing in for a bad value never reaches the records, since good is then
            // false.
            city.Features[std::size_t(f)] = value.value_or(0);
        }
        // Done even when another cell is bad, so that a later row repeating this name still gets
        // its warning.
        if (name)
            checkName(nameText, nameField.line);
        if (voivodeship && !isKnownVoivodeship(voivodeshipText))
            warning(voivodeshipField.line, VoivodeshipColumn,
                    "województwo " + polishQuoted(voivodeshipText) +
                        " nie należy do 16 województw z listy programu");
        if (!good)
            return;
        city.Name = *name;
        city.Voivodeship = *voivodeship;
        result.records.push_back(city);
    }

    // Doubts about a name the city file can hold, read on the line given.
    void checkName(std::string_view name, int line)
    {
        if (trimmed(name).empty()) {
            warning(line, NameColumn, "nazwa miasta jest pusta");
            // Leaving before the map is touched keeps a second empty name from also being called a
            // repeat.
            return;
        }
        const auto [earlier, added] = firstLineOfName.try_emplace(std::string(name), line);
        if (!added)
            warning(line, NameColumn,
                    "miasto " + polishQuoted(name) + " jest już w wierszu " +
                        std::to_string(earlier->second));
    }

    CityCsvImport result;
    int cityRows = 0;
    std::map<std::string, int, std::less<>> firstLineOfName;
};

} // namespace

void CsvMessageList::add(CsvError message)
{
    // With 250 messages the first 100 are listed and count is 250; empty() goes by count.
    if (listed.size() < std::size_t(MaxListedCsvMessages))
        listed.push_back(std::move(message));
    ++count;
}

std::array<std::string_view, CityCsvColumnCount> cityCsvHeader()
{
    // The elements not named here start as empty views, and the copy below fills them from index 2
    // on.
    std::array<std::string_view, CityCsvColumnCount> header{NameCaption, VoivodeshipCaption};
    std::copy(FeatureCaptions.begin(), FeatureCaptions.end(),
              header.begin() + FirstFeatureColumn - 1);
    return header;
}

std::string formatCityCsv(std::span<const TCity> records)
{
    const auto header = cityCsvHeader();
    const std::vector<std::string> headerFields(header.begin(), header.end());
    std::string text(csv::ByteOrderMark);
    text += csv::formatRow(headerFields);
    for (const auto &city : records)
        text += rowOf(city);
    return text;
}

CityCsvImport parseCityCsv(std::string_view text)
{
    return CityCsvReader().read(text);
}

} // namespace grodomat
