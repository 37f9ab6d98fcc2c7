// SPDX-License-Identifier: GPL-3.0-or-later
#include "PupilExport.h"

#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "CsvWithHeader.h"
#include "RecordCsv.h"

#include <algorithm>
#include <optional>

namespace grodomat::record {
namespace {

// A row of the longest export: a "Które miasta?" answer naming 1000 towns
// of 30 three-byte characters twice is below this.
constexpr std::size_t MaxExportRowBytes = 1024 * 1024;

// Indexes from 0 of the cells an answer is built from; columns 0 and 1 are not read. They must
// follow the order of RecordCsvHeader, which readHeader compares with the file before any row is
// read.
enum Column : std::size_t {
    CityColumn = 2,
    VoivodeshipColumn = 3,
    AnswerColumn = 4,
    VerdictColumn = 5,
    MissedColumn = 6,
    WrongColumn = 7,
    KindColumn = 8,
};

// The match is exact, so another case or a stray space gives no kind, which readKind reports as an
// error.
std::optional<AnswerKind> kindOfText(std::string_view text)
{
    if (text == "test")
        return AnswerKind::Lesson;
    if (text == "powtórka")
        return AnswerKind::Review;
    if (text == "gdzie leży")
        return AnswerKind::PlaceTown;
    if (text == "które miasta")
        return AnswerKind::MarkTowns;
    return std::nullopt;
}

// Features are numbered from 1, so the first caption gives 1 and 0 is free to mean an unknown
// caption.
int featureOfCaption(std::string_view caption)
{
    const auto found = std::find(FeatureCaptions.begin(), FeatureCaptions.end(), caption);
    return found == FeatureCaptions.end() ? 0 : int(found - FeatureCaptions.begin()) + 1;
}

// Reads one export and is then used up. readHeader must run before the rows, since it settles
// columns and hasPupil, which readAnswer and readPupil depend on. Good answers stay in result
// beside the errors of other rows, so whoever takes the result has to look at its errors too.
class ExportReader
{
public:
    PupilExport read(std::string_view text)
    {
        readCsvWithHeader(
            text, MaxExportRowBytes, result.errors,
            [this](const csv::Row &row) { return readHeader(row); },
            [this](const csv::Row &row) { readAnswer(row); });
        return result;
    }

private:
    void error(const csv::Field &field, std::size_t column, const std::string &reason)
    {
        addFieldError(result.errors, field, column, reason);
    }

    bool readHeader(const csv::Row &row)
    {
        if (!headerStartsWith(row, RecordCsvHeader,
                              "to nie jest eksport postępów z tej wersji Grodomatu", result.errors))
            return false;
        columns = RecordCsvHeader.size();
        // Two shapes are accepted: exactly the columns of RecordCsvHeader, or those and the pupil
        // column right after them.
        if (row.size() > columns) {
            if (row[columns].text != RecordCsvPupilColumn || row.size() > columns + 1) {
                // Names the first column that does not belong: the one after the pupil column when
                // that is present, otherwise the one standing in its place.
                const auto extra =
                    row[columns].text == RecordCsvPupilColumn ? columns + 1 : columns;
                error(row[extra], extra,
                      "w nagłówku jest nadmiarowa kolumna " + polishQuoted(row[extra].text));
                return false;
            }
            hasPupil = true;
            // Counting the pupil column makes hasHeaderWidth demand it in every row and lets
            // readPupil find it as the last one.
            ++columns;
        }
        return true;
    }

    void readAnswer(const csv::Row &row)
    {
        // The cells below are indexed without a bounds check, so this has to come first.
        if (!hasHeaderWidth(row, columns, result.errors))
            return;
        PupilAnswer answer;
        answer.city = csv::textOfTextField(row[CityColumn].text);
        answer.voivodeship = csv::textOfTextField(row[VoivodeshipColumn].text);
        answer.answeredVoivodeship = csv::textOfTextField(row[AnswerColumn].text);
        bool good = readVerdict(row, answer) && readKind(row, answer);
        // Standing left of &&, these checks run even when an earlier one failed, so a row's wrong
        // features and wrong pupil are reported together.
        good = readFeatures(row, MissedColumn, answer.missedFeatures) && good;
        good = readFeatures(row, WrongColumn, answer.wrongFeatures) && good;
        good = readPupil(row) && good;
        if (good)
            result.answers.push_back(std::move(answer));
    }

    bool readVerdict(const csv::Row &row, PupilAnswer &answer)
    {
        const auto &cell = row[VerdictColumn];
        if (cell.text != "dobrze" && cell.text != "źle") {
            error(cell, VerdictColumn,
                  "wynik ma być „dobrze” albo „źle”, a jest " + polishQuoted(cell.text));
            return false;
        }
        answer.correct = cell.text == "dobrze";
        return true;
    }

    bool readKind(const csv::Row &row, PupilAnswer &answer)
    {
        const auto &cell = row[KindColumn];
        const auto kind = kindOfText(cell.text);
        if (!kind) {
            error(cell, KindColumn,
                  "rodzaj ma być „test”, „powtórka”, „gdzie leży” albo „które miasta”, a jest " +
                      polishQuoted(cell.text));
            return false;
        }
        answer.kind = *kind;
        return true;
    }

    // Splits the cell at ", " and looks up each caption. For captions of 4 and 6 characters, start
    // goes 0, 6, 14 in a text of 12, and the loop ends. An empty cell gives no features. A caption
    // must not contain ", " itself, or it would be cut in two.
    bool readFeatures(const csv::Row &row, std::size_t column, std::vector<int> &features)
    {
        const std::string_view text = row[column].text;
        std::size_t start = 0;
        while (start < text.size()) {
            // Without a further separator find gives npos, and std::min turns that into the end of
            // the text for the last caption.
            const auto end = std::min(text.find(", ", start), text.size());
            const auto caption = text.substr(start, end - start);
            const int feature = featureOfCaption(caption);
            if (feature == 0) {
                // The rest of the cell is not looked at. Features already added stay in the
                // answer, which readAnswer then drops.
                error(row[column], column, "nieznana cecha " + polishQuoted(caption));
                return false;
            }
            features.push_back(feature);
            start = end + 2;
        }
        return true;
    }

    bool readPupil(const csv::Row &row)
    {
        // An export without the pupil column is valid, and result.pupil then stays empty.
        if (!hasPupil)
            return true;
        const std::size_t column = columns - 1;
        const std::string pupil(csv::textOfTextField(row[column].text));
        if (pupil.empty()) {
            error(row[column], column, "brak imienia ucznia");
            return false;
        }
        // An empty result.pupil means that no name has been read yet, which works because empty
        // names are refused above. The first name found, even in a row dropped for another error,
        // is the one all later rows must repeat; its line and column are kept with it.
        if (result.pupil.empty()) {
            result.pupil = pupil;
            result.pupilLine = row[column].line;
            result.pupilColumn = int(column) + 1;
        } else if (pupil != result.pupil) {
            error(row[column], column,
                  "uczeń " + polishQuoted(pupil) + " w eksporcie ucznia " +
                      polishQuoted(result.pupil));
            return false;
        }
        return true;
    }

    PupilExport result;
    // The width each row must have, set by readHeader; 0 until then.
    std::size_t columns = 0;
    bool hasPupil = false;
};

} // namespace

// A new reader for each call, so nothing carries over from one export to the next.
PupilExport readPupilExport(std::string_view text)
{
    return ExportReader().read(text);
}

} // namespace grodomat::record
