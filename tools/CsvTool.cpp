// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvTool.h"

#include "CityCsv.h"
#include "CityFile.h"
#include "ClassResults.h"
#include "CsvError.h"
#include "FileErrors.h"
#include "PlatformFile.h"
#include "PolishCount.h"
#include "PupilExport.h"

#include <filesystem>
#include <optional>
#include <vector>

#include <memory>

namespace grodomat {
namespace {

// Turns a city file into CSV, turns CSV back into a city file, and joins pupils' exported answers
// into one class table. The entry point picks the command, checks its operands and passes them to
// one function per command, whose return value becomes the tool's exit status. Those functions
// share a single message writer, so complaints go to the error stream while results go to the
// output stream. Input is read and checked in full before a target file is written, so an error in
// the input leaves an existing target as it was.
constexpr std::string_view ProgramName = "grodomat-csv";

// Far more than 1000 cities can take; a bigger file is not a city list.
constexpr std::size_t MaxCsvBytes = 16 * 1024 * 1024;

// A pupil's export of a whole record: a million answers are about 120 MB.
constexpr std::size_t MaxExportBytes = 256 * 1024 * 1024;

// Printed verbatim by --help. The limits in it (1000 towns, 30 characters, 26 features, 100 listed
// errors) are typed by hand, so a change to one of them in the program has to be repeated here.
constexpr std::string_view HelpText =
    R"(Użycie:
  grodomat-csv export PLIK.gd > PLIK.csv
  grodomat-csv import PLIK.csv PLIK.gd
  grodomat-csv wyniki A.csv B.csv … -o KLASA.csv
  grodomat-csv --help

Przenosi listę miast Grodomatu do arkusza kalkulacyjnego i z powrotem.

  export  wypisuje miasta z pliku miast PLIK.gd jako CSV na standardowe wyjście;
          przekieruj je do pliku, który otworzysz w arkuszu.
  import  czyta CSV z pliku PLIK.csv i zapisuje z niego plik miast PLIK.gd,
          który wczytasz w Grodomacie. Program wypisuje wszystkie błędy CSV
          naraz (pierwsze 100 i liczbę pozostałych), każdy z wierszem
          i kolumną; gdy jest choć jeden, pliku miast nie tworzy ani nie
          zmienia. Powtórzona nazwa miasta, pusta nazwa i województwo spoza
          listy 16 to tylko uwagi: plik miast i tak powstaje.

  wyniki  łączy eksporty postępów uczniów („Eksportuj do CSV” w oknie
          „Postępy”) w jedną tabelę klasy KLASA.csv (UTF-8, średnik), którą
          otworzysz w arkuszu albo w „Postępy” przyciskiem „Wyniki klasy…”:
          - „miasto”: ile odpowiedzi o mieście (z „Gdzie leży?” też), ile
            dobrych, odsetek dobrych i województwo najczęściej wybierane
            zamiast właściwego (z liczbą);
          - „cecha”: przy ilu odpowiedziach zaznaczano cechy i ile razy cechę
            pominięto albo zaznaczono błędnie;
          - „uczeń”: ile odpowiedzi (wszystkich rodzajów) i odsetek dobrych.
          Ucznia nazywa kolumna „Uczeń” eksportu, a gdy jej nie ma, nazwa
          pliku bez rozszerzenia. Ten sam uczeń w dwóch plikach jest błędem,
          bo jego odpowiedzi liczyłyby się dwa razy. Program wypisuje każdy
          błąd z plikiem, wierszem i kolumną; gdy jest choć jeden, pliku
          KLASA.csv nie tworzy ani nie zmienia.

Plik CSV listy miast:
  - kodowanie UTF-8 (ze znacznikiem BOM albo bez), kolumny rozdzielone średnikiem;
  - pierwszy wiersz to nagłówek: „Nazwa miasta”, „Województwo” i 26 cech
    w kolejności z programu (eksport zapisuje gotowy nagłówek);
  - każdy następny wiersz to jedno miasto; w kolumnie cechy 1 albo x znaczy,
    że cecha w mieście występuje, a 0 albo puste pole, że nie;
  - nazwa miasta i województwa ma najwyżej 30 znaków, a lista najwyżej 1000 miast;
    znaki muszą się mieścić w kodowaniu Windows-1250 (polskie litery się mieszczą),
    a znaki sterujące (np. tabulator) są niedozwolone; w komunikatach takie
    znaki są wypisane jako \t, \0, \x1B itp.;
  - wiersz dłuższy niż 2603 bajty nie może być wierszem listy miast: czytanie
    pliku kończy się na nim, tak jak na 1001. mieście.
  - nazwę, którą arkusz wziąłby za formułę (zaczyna się od =, +, -, @,
    tabulatora albo powrotu karetki), eksport zapisuje w cudzysłowie
    z apostrofem na początku, tak jak arkusz zapisuje tekst; import zdejmuje
    ten apostrof, więc nazwa wraca bez zmian.

Przykład (lista przygotowana w arkuszu kalkulacyjnym):
  grodomat-csv export miasta.gd > miasta.csv
  … otwórz miasta.csv w arkuszu, popraw miasta i zapisz jako CSV (UTF-8, średnik) …
  grodomat-csv import miasta.csv miasta.gd
)";

// Only the row length is tied to the text this way: the build stops if the constant moves away
// from the 2603 spelled out above.
static_assert(MaxCityCsvRowBytes == 2603, "the help names the longest row a city can have");

// A message of the core ends a sentence; the tool's own sentence goes on.
std::string withoutFullStop(std::string text)
{
    // Takes off one stop at most, and an empty text fails the test, so pop_back never meets an
    // empty string.
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

// Writes the tool's messages, each prefixed with the program's name and closed with a full stop.
// Texts therefore come in without their own final stop, or the line would end in two.
class Messages
{
public:
    explicit Messages(std::ostream &err) : err(err) {}

    // Returns the status as well as writing the text, so that a caller can report and leave in one
    // return statement.
    int failure(const std::string &text) const
    {
        error(text);
        return CsvToolStatus::Failure;
    }

    void error(const std::string &text) const { err << ProgramName << ": " << text << ".\n"; }

    int wrongUsage(const std::string &text) const
    {
        err << ProgramName << ": " << text << ".\n"
            << "Opis użycia: grodomat-csv --help\n";
        return CsvToolStatus::WrongUsage;
    }

    // A doubt, not an error: it yields no status, and the caller carries on.
    void warning(const std::string &text) const
    {
        err << ProgramName << ": uwaga: " << text << ".\n";
    }

private:
    // Not owned: the stream has to outlive this object.
    std::ostream &err;
};

// Loads the whole city file before writing anything, so a file that cannot be read or understood
// leaves the output empty rather than holding half a list.
int exportCities(const std::string &cityFile, std::ostream &out, const Messages &messages)
{
    const auto table = std::make_unique<CityTable>();
    try {
        LoadCityFile(*table, cityFile);
    } catch (const InOutError &error) {
        return messages.failure(polishFileFailure(FileDeed::Read, cityFile, error.code()));
    } catch (const CityFileFormatError &error) {
        return messages.failure("plik " + polishQuoted(cityFile) + ": " +
                                withoutFullStop(error.what()));
    }
    out << formatCityCsv(table->records());
    // Pushes buffered text out before the stream is tested. Without it a write that fails late, as
    // on a full disk, could pass for success.
    out.flush();
    if (!out)
        return messages.failure("nie udało się wypisać CSV na standardowe wyjście");
    return CsvToolStatus::Success;
}

// Reads, parses and only then saves. Errors in the CSV end the run before the save; warnings are
// told and the city file is still made.
int importCities(const std::string &csvFile, const std::string &cityFile, std::ostream &out,
                 const Messages &messages)
{
    std::string text;
    try {
        // Asks for one byte past the limit so the size test below can tell the two cases apart: a
        // file of exactly 16777216 bytes passes, while a longer one gives 16777217 and is refused.
        text = platform::readFile(csvFile, MaxCsvBytes + 1);
    } catch (const InOutError &error) {
        return messages.failure(polishFileFailure(FileDeed::Read, csvFile, error.code()));
    }
    if (text.size() > MaxCsvBytes)
        return messages.failure("plik " + polishQuoted(csvFile) +
                                " jest za duży jak na listę najwyżej 1000 miast");

    const auto cities = parseCityCsv(text);
    for (const auto &error : cities.errors.listed)
        messages.error("błąd w pliku " + polishQuoted(csvFile) + ", " + error.what());
    for (const auto &warning : cities.warnings.listed)
        messages.warning("plik " + polishQuoted(csvFile) + ", " + warning.what());
    // The count covers all warnings, the list only those kept for printing. With 130 counted and
    // 100 listed this reports 30 more; with none left over the value is 0 and the line is skipped.
    if (const int unlisted = cities.warnings.count - int(cities.warnings.listed.size()))
        messages.warning("plik " + polishQuoted(csvFile) + ": pominięto jeszcze " +
                         polishCount(unlisted, "uwagę", "uwagi", "uwag"));
    if (!cities.errors.empty()) {
        // Added only when the list was cut short, since otherwise the total in the message already
        // matches the lines printed above it.
        const auto listedNote =
            cities.errors.count > int(cities.errors.listed.size())
                ? " (wypisano pierwsze " + std::to_string(cities.errors.listed.size()) + ")"
                : std::string();
        return messages.failure("w pliku " + polishQuoted(csvFile) + " znaleziono " +
                                polishCount(cities.errors.count, "błąd", "błędy", "błędów") +
                                listedNote + "; pliku miast " + polishQuoted(cityFile) +
                                " nie utworzono ani nie zmieniono");
    }

    const auto table = std::make_unique<CityTable>();
    // Reached only when parsing gave no errors, so the table never receives records from a
    // rejected CSV.
    table->loadRecords(cities.records);
    try {
        // The first step that touches the city file; every earlier return leaves it alone.
        SaveCityFile(*table, cityFile);
    } catch (const InOutError &error) {
        return messages.failure(polishFileFailure(FileDeed::Save, cityFile, error.code()));
    }
    out << "Zapisano " << polishCount(long(cities.records.size()), "miasto", "miasta", "miast")
        << " w pliku " << polishQuoted(cityFile) << ".\n";
    return CsvToolStatus::Success;
}

// The operands of "wyniki" sorted out: the exports in the order typed, and the one file to write.
struct ClassCommand
{
    std::vector<std::string> exports;
    std::string output;
};

std::optional<ClassCommand> classCommand(std::span<const std::string> operands)
{
    ClassCommand command;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (operands[i] != "-o") {
            command.exports.push_back(operands[i]);
            continue;
        }
        // Refuses an -o with nothing after it, which also keeps the read below inside the
        // operands, and an -o that follows an output already named.
        if (i + 1 == operands.size() || !command.output.empty())
            return std::nullopt;
        // Steps over the name as well, so that the loop does not take the output file for another
        // export.
        command.output = operands[++i];
    }
    // Both parts are required: "-o K.csv" alone names no pupils, and "A.csv B.csv" alone names no
    // place for the table.
    if (command.exports.empty() || command.output.empty())
        return std::nullopt;
    return command;
}

// Adds each export to the class's results, or tells every error that keeps it
// from being counted.
class ClassMerge
{
public:
    explicit ClassMerge(const Messages &messages) : messages(messages) {}

    // A failure here ends the work on this file only. The caller can go on to the next one, so a
    // single run tells the errors of all the exports.
    void add(const std::string &file)
    {
        std::string text;
        try {
            text = platform::readFile(file, MaxExportBytes + 1);
        } catch (const InOutError &error) {
            fail(polishFileFailure(FileDeed::Read, file, error.code()));
            return;
        }
        if (text.size() > MaxExportBytes) {
            fail("plik " + polishQuoted(file) + " jest za duży jak na eksport postępów");
            return;
        }
        // Answers are counted only from an export that has no errors; one bad row keeps the whole
        // file out of the results.
        const auto pupilExport = record::readPupilExport(text);
        for (const auto &error : pupilExport.errors.listed)
            fail("błąd w pliku " + polishQuoted(file) + ", " + error.what());
        if (const int unlisted = pupilExport.errors.count - int(pupilExport.errors.listed.size()))
            fail("plik " + polishQuoted(file) + ": pominięto jeszcze " +
                 polishCount(unlisted, "błąd", "błędy", "błędów"));
        if (!pupilExport.errors.empty())
            return;
        // Without a name in the export, the file's name stands in for it: "klasa/anna.csv" gives
        // "anna".
        const auto pupil = pupilExport.pupil.empty() ? std::filesystem::path(file).stem().string()
                                                     : pupilExport.pupil;
        // Names are compared whatever their source, so a pupil named "anna" in one export clashes
        // with a nameless export called anna.csv. The message then points at the cell that holds
        // the name, or at the file name if that supplied it.
        if (const auto earlier = pupilFiles.find(pupil); earlier != pupilFiles.end()) {
            const auto place = pupilExport.pupil.empty() ? std::string(" (nazwa pliku)")
                                                         : ", " + csvPlace(pupilExport.pupilLine,
                                                                           pupilExport.pupilColumn);
            fail("błąd w pliku " + polishQuoted(file) + place + ": uczeń " + polishQuoted(pupil) +
                 " jest już w pliku " + polishQuoted(earlier->second) +
                 "; jego odpowiedzi liczyłyby się dwa razy");
            return;
        }
        // Recorded together with the answers, and only past all the checks, so a rejected file
        // does not claim its pupil's name.
        pupilFiles.emplace(pupil, file);
        results.addPupil(pupil, pupilExport.answers);
    }

    bool failed() const { return errors > 0; }
    int errorCount() const { return errors; }
    // Refers into this object, so it must not be kept longer than the merge itself.
    const record::ClassResults &merged() const { return results; }

private:
    // Reports and counts but does not stop anything; add has to return by itself.
    void fail(const std::string &text)
    {
        messages.error(text);
        ++errors;
    }

    const Messages &messages;
    record::ClassResults results;
    // Pupil's name to the export it came from, kept so that a duplicate can name the earlier file.
    std::map<std::string, std::string> pupilFiles;
    int errors = 0;
};

// Goes through all the exports before looking at the outcome, and writes the class table only if
// none of them failed, so the table never lacks a pupil without notice.
int mergeClass(const ClassCommand &command, std::ostream &out, const Messages &messages)
{
    ClassMerge merge(messages);
    for (const auto &file : command.exports)
        merge.add(file);
    if (merge.failed())
        return messages.failure(
            "znaleziono " + polishCount(merge.errorCount(), "błąd", "błędy", "błędów") +
            "; pliku " + polishQuoted(command.output) + " nie utworzono ani nie zmieniono");
    try {
        platform::replaceFile(command.output, merge.merged().csv());
    } catch (const InOutError &error) {
        return messages.failure(polishFileFailure(FileDeed::Save, command.output, error.code()));
    }
    out << "Zapisano wyniki "
        << polishCount(long(command.exports.size()), "ucznia", "uczniów", "uczniów") << " w pliku "
        << polishQuoted(command.output) << ".\n";
    return CsvToolStatus::Success;
}

} // namespace

// Chooses by the first argument. A wrong number of operands is answered here, before any file is
// opened, with a status different from that of a failed file operation.
int runCsvTool(std::span<const std::string> arguments, std::ostream &out, std::ostream &err)
{
    const Messages messages(err);
    if (arguments.empty())
        return messages.wrongUsage("podaj polecenie: export, import albo wyniki");
    const std::string &command = arguments[0];
    // Empty when the command stands alone; the check above guarantees the one argument that is
    // skipped.
    const auto operands = arguments.subspan(1);

    // Goes to the output stream and counts as success, since help was asked for; anything typed
    // after it is ignored.
    if (command == "--help" || command == "-h") {
        out << HelpText;
        return CsvToolStatus::Success;
    }
    if (command == "export") {
        if (operands.size() != 1)
            return messages.wrongUsage("export potrzebuje jednego pliku: grodomat-csv export "
                                       "PLIK.gd > PLIK.csv");
        return exportCities(operands[0], out, messages);
    }
    if (command == "import") {
        if (operands.size() != 2)
            return messages.wrongUsage("import potrzebuje dwóch plików: grodomat-csv import "
                                       "PLIK.csv PLIK.gd");
        return importCities(operands[0], operands[1], out, messages);
    }
    if (command == "wyniki") {
        const auto merge = classCommand(operands);
        if (!merge)
            return messages.wrongUsage("wyniki potrzebują eksportów uczniów i jednego pliku "
                                       "wyniku: grodomat-csv wyniki A.csv B.csv -o KLASA.csv");
        return mergeClass(*merge, out, messages);
    }
    return messages.wrongUsage("nieznane polecenie " + polishQuoted(command));
}

} // namespace grodomat
