// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPagedPaintDevice>

namespace {

// The module's file name without its system's ending, which QLibrary adds.
constexpr const char *ModuleName = "grodomat-printing";

} // namespace

WorksheetPrinter::WorksheetPrinter(QStringList folders) : folders(std::move(folders)) {}

QStringList WorksheetPrinter::moduleFolders()
{
    // Beside the program, as on Windows and in a build folder; else where an
    // installation puts it, found from the program's own folder, never from
    // the current one.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder,
            QDir::cleanPath(programFolder + QStringLiteral("/" GRODOMAT_PRINTING_MODULE_FOLDER))};
}

bool WorksheetPrinter::load()
{
    // Once a search has succeeded the library stays loaded and the three pointers stay set, so
    // later calls stop here and the folders are not searched again.
    if (library.isLoaded())
        return true;
    QStringList failures;
    // The first folder whose module loads and has all three functions wins; a failure in one
    // folder only moves the search to the next.
    for (const QString &folder : folders) {
        library.setFileName(QDir(folder).filePath(QString::fromLatin1(ModuleName)));
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        // resolve() gives null for a name the library lacks, so the pointers are tested together
        // below. They may be called only after load() has returned true.
        newPrinterFunction = reinterpret_cast<printing_module::NewPrinter>(
            library.resolve(printing_module::NewPrinterName));
        askToPrintFunction = reinterpret_cast<printing_module::AskToPrint>(
            library.resolve(printing_module::AskToPrintName));
        deletePrinterFunction = reinterpret_cast<printing_module::DeletePrinter>(
            library.resolve(printing_module::DeletePrinterName));
        if (newPrinterFunction && askToPrintFunction && deletePrinterFunction)
            return true;
        failures << QStringLiteral("%1: %2").arg(library.fileName(), library.errorString());
        // Unloaded so that isLoaded() cannot report a module that lacks a function as ready on the
        // next call. The error text is taken first.
        library.unload();
    }
    failure = failures.join(QLatin1Char('\n'));
    return false;
}

bool WorksheetPrinter::print(QWidget *parent, const QString &documentName,
                             const std::function<void(QPagedPaintDevice &)> &paint)
{
    if (!load())
        return false;
    // An empty file name keeps the printer from being switched to PDF, so the dialog decides where
    // the pages go.
    QPagedPaintDevice *printer = newPrinterFunction(documentName, QString());
    const bool asked = askToPrintFunction(printer, parent);
    if (asked)
        paint(*printer);
    // Reached whether or not the user accepted, since the printer is made before the dialog is
    // shown.
    deletePrinterFunction(printer);
    return asked;
}

QPagedPaintDevice *WorksheetPrinter::newPdfPrinter(const QString &documentName,
                                                   const QString &pdfFile)
{
    return load() ? newPrinterFunction(documentName, pdfFile) : nullptr;
}

void WorksheetPrinter::deletePrinter(QPagedPaintDevice *printer)
{
    // Null is tested first, so deleting nothing never loads the module.
    if (printer && load())
        deletePrinterFunction(printer);
}
