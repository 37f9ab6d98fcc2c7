// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetCommand.h"

#include "CityFile.h"
#include "CityTable.h"
#include "CsvError.h"
#include "FileErrors.h"
#include "PlatformFile.h"
#include "QuestionDraw.h"
#include "WorksheetPages.h"

#include <QDate>
#include <QLocale>

#include <memory>
#include <string>

using namespace grodomat;

namespace {

// For messages only: the files are opened by the path itself. Going through UTF-16 gives UTF-8 on
// every system.
std::string fileNameText(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.u16string()).toStdString();
}

std::string baseNameText(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.filename().u16string()).toStdString();
}

// The caller sets the text into a sentence that ends in a full stop of its own, so trailing dots
// go, however many.
QString withoutFullStop(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

// The locale is fixed, so the month's name is Polish whatever the system's settings.
QString worksheetDate()
{
    return QLocale(QLocale::Polish, QLocale::Poland)
        .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

// Loads the list, draws the towns and builds the whole PDF in memory before the target is touched,
// so a list that cannot be read or is empty leaves an existing file as it was. Returns the error
// text, or nothing on success.
std::optional<QString> writeRequestedWorksheet(const WorksheetRequest &request)
{
    // A thousand towns are 88 kB; the table is too big for the stack.
    const auto list = std::make_unique<CityTable>();
    const std::string listName = fileNameText(request.cityFile);
    try {
        LoadCityFile(*list, request.cityFile);
    } catch (const InOutError &error) {
        return QString::fromStdString(polishFileFailure(FileDeed::Read, listName, error.code()));
    } catch (const CityFileFormatError &error) {
        return QString::fromStdString("plik " + polishQuoted(listName) + ": ") +
               withoutFullStop(QString::fromUtf8(error.what()));
    }
    if (list->CityCount() == 0)
        return QString::fromStdString("lista " + polishQuoted(listName) +
                                      " nie zawiera żadnego miasta");

    TownChoice choice;
    if (request.towns) {
        choice.howMany = request.towns;
        // A given seed of 0 is kept; the time of day stands in only when none was given.
        choice.seed = request.seed.value_or(utcMillisecondsOfDay());
    }
    const ExerciseMap map = builtInWorksheetMap();
    const Worksheet sheet = makeWorksheet(*list, map, choice, baseNameText(request.cityFile),
                                          worksheetDate().toStdString());
    const QByteArray pdf = worksheetPdf(sheet, request.parts, map.outlines());
    const std::string target = fileNameText(request.target);
    try {
        platform::replaceFile(request.target, pdf.toStdString());
    } catch (const InOutError &error) {
        return QString::fromStdString(polishFileFailure(FileDeed::Save, target, error.code()));
    }
    return std::nullopt;
}
