// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"

#include "CityTable.h"
#include "Cp1250.h"
#include "CsvError.h"
#include "CsvText.h"
#include "PolishCount.h"

#include <algorithm>
#include <cstdio>

namespace grodomat {
namespace {

constexpr std::string_view NameCaption = "Nazwa miasta";
constexpr std::string_view VoivodeshipCaption = "Województwo";
constexpr int NameColumn = 1;
constexpr int VoivodeshipColumn = 2;
constexpr int FirstFeatureColumn = 3;
const std::string ColumnCountText = std::to_string(CityCsvColumnCount);

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "”";
}

bool isBlank(const csv::Row &row)
{
    return std::all_of(row.begin(), row.end(),
                       [](const csv::Field &field) { return field.text.empty(); });
}

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(codePoint));
    return name;
}

// Spreadsheets save plain CSV in the system's code page, Windows-1250 in
// Poland, so the likeliest wrong file gets a message saying what to do.
void checkUtf8(const csv::Field &field, int column)
{
    const auto failure = cp1250::firstUnencodable(field.text);
    if (failure && !failure->codePoint)
        throw CsvError(field.line, column,
                       "tekst nie jest zapisany w UTF-8; zapisz plik jako CSV w kodowaniu UTF-8");
}

void checkEncodable(const csv::Field &field, int column)
{
    checkUtf8(field, column);
    const auto failure = cp1250::firstUnencodable(field.text);
    if (!failure)
        return;
    const auto character = std::string_view(field.text).substr(failure->offset, failure->length);
    throw CsvError(field.line, column,
                   "znaku " + quoted(character) + " (" + codePointName(*failure->codePoint) +
                       ") nie da się zapisać w kodowaniu Windows-1250 pliku miast");
}

ShortString shortText(const csv::Field &field, int column, std::string_view what)
{
    checkEncodable(field, column);
    const auto bytes = cp1250::encode(field.text).bytes;
    if (bytes.size() > std::size_t(NameLength)) {
        throw CsvError(field.line, column,
                       std::string(what) + " " + quoted(field.text) + " ma " +
                           polishCount(long(bytes.size()), "znak", "znaki", "znaków") +
                           ", a może mieć najwyżej " + std::to_string(NameLength));
    }
    ShortString text;
    storeText(text, field.text);
    return text;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::uint8_t featureValue(const csv::Field &field, int column)
{
    checkUtf8(field, column);
    const auto value = trimmed(field.text);
    if (value == "1" || value == "x" || value == "X")
        return 1;
    if (value == "0" || value.empty())
        return 0;
    throw CsvError(field.line, column,
                   "nieznana wartość " + quoted(field.text) + " w kolumnie " +
                       quoted(FeatureCaptions[std::size_t(column - FirstFeatureColumn)]) +
                       "; cecha występuje: 1 lub x, nie występuje: 0 lub puste pole");
}

void checkHeader(const csv::Row &row)
{
    const auto header = cityCsvHeader();
    const int line = row.front().line;
    if (row.size() == 1 && row.front().text.find(',') != std::string::npos)
        throw CsvError(line, 1, "kolumny mają być rozdzielone średnikami, a nie przecinkami");
    const std::size_t common = std::min(row.size(), header.size());
    for (std::size_t i = 0; i < common; ++i) {
        checkUtf8(row[i], int(i) + 1);
        if (row[i].text != header[i]) {
            throw CsvError(row[i].line, int(i) + 1,
                           "w nagłówku powinno być " + quoted(header[i]) + ", a jest " +
                               quoted(row[i].text));
        }
    }
    if (row.size() < header.size())
        throw CsvError(line, int(row.size()) + 1,
                       "w nagłówku brakuje kolumny " + quoted(header[row.size()]));
    if (row.size() > header.size()) {
        const auto &extra = row[header.size()];
        checkUtf8(extra, CityCsvColumnCount + 1);
        throw CsvError(extra.line, CityCsvColumnCount + 1,
                       "w nagłówku jest nadmiarowa kolumna " + quoted(extra.text) +
                           "; nagłówek ma " + ColumnCountText + " kolumn");
    }
}

void checkColumnCount(const csv::Row &row)
{
    const auto count = polishCount(long(row.size()), "kolumnę", "kolumny", "kolumn");
    if (row.size() < std::size_t(CityCsvColumnCount)) {
        throw CsvError(row.back().line, int(row.size()) + 1,
                       "brakuje kolumny " + quoted(cityCsvHeader()[row.size()]) + " (wiersz ma " +
                           count + ", a powinien mieć " + ColumnCountText + ")");
    }
    if (row.size() > std::size_t(CityCsvColumnCount)) {
        throw CsvError(row[CityCsvColumnCount].line, CityCsvColumnCount + 1,
                       "wiersz ma " + count + ", a powinien mieć " + ColumnCountText +
                           "; średnik w tekście trzeba ująć "
                           "w cudzysłów");
    }
}

TCity cityOf(const csv::Row &row)
{
    checkColumnCount(row);
    TCity city;
    city.Name = shortText(row[NameColumn - 1], NameColumn, "nazwa miasta");
    city.Voivodeship =
        shortText(row[VoivodeshipColumn - 1], VoivodeshipColumn, "nazwa województwa");
    for (int f = 0; f < FeatureCount; ++f) {
        const int column = FirstFeatureColumn + f;
        city.Features[std::size_t(f)] = featureValue(row[std::size_t(column - 1)], column);
    }
    return city;
}

bool isKnownVoivodeship(std::string_view text)
{
    return std::find(Voivodeships.begin(), Voivodeships.end(), text) != Voivodeships.end();
}

std::vector<std::string> rowOf(const TCity &city)
{
    std::vector<std::string> fields{textOf(city.Name), textOf(city.Voivodeship)};
    for (const auto feature : city.Features)
        fields.push_back(feature != 0 ? "1" : "0");
    return fields;
}

} // namespace

std::array<std::string_view, CityCsvColumnCount> cityCsvHeader()
{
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
        text += csv::formatRow(rowOf(city));
    return text;
}

CityCsvImport parseCityCsv(std::string_view text)
{
    auto rows = csv::readRows(csv::withoutByteOrderMark(text));
    std::erase_if(rows, isBlank);
    if (rows.empty())
        throw CsvError(1, 1, "brak wiersza nagłówka: plik nie zawiera żadnego wiersza");
    checkHeader(rows.front());

    CityCsvImport result;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        if (result.records.size() == std::size_t(MaxCities))
            throw CsvError(row->front().line, 1,
                           "lista ma więcej niż 1000 miast, a plik miast mieści najwyżej 1000");
        result.records.push_back(cityOf(*row));
        const auto &voivodeship = (*row)[VoivodeshipColumn - 1];
        if (!isKnownVoivodeship(voivodeship.text)) {
            result.warnings.push_back(csvPlace(voivodeship.line, VoivodeshipColumn) +
                                      ": województwo " + quoted(voivodeship.text) +
                                      " nie należy do 16 województw z listy programu");
        }
    }
    return result;
}

} // namespace grodomat
