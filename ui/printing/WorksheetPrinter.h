// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintingModule.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// Prints through the printing module, which it loads on first use from beside
// the program or from the program's library folder.
class WorksheetPrinter
{
public:
    explicit WorksheetPrinter(QStringList folders = moduleFolders());

    // Whether the module is loaded and has what the program needs; when not,
    // error() says why.
    bool load();
    QString error() const { return failure; }

    // Asks the user in the system's print dialog and, if asked to print, paints
    // the pages on the chosen printer: whether they were sent.
    bool print(QWidget *parent, const QString &documentName,
               const std::function<void(QPagedPaintDevice &)> &paint);

    // A printer to a PDF file, without the dialog, with what was painted
    // written when it is deleted: for tests, which cannot answer the system's
    // dialog. Null when the module cannot be loaded.
    QPagedPaintDevice *newPdfPrinter(const QString &documentName, const QString &pdfFile);
    void deletePrinter(QPagedPaintDevice *printer);

    // Where the module is looked for, in order.
    static QStringList moduleFolders();

private:
    QStringList folders;
    QLibrary library;
    printing_module::NewPrinter newPrinterFunction = nullptr;
    printing_module::AskToPrint askToPrintFunction = nullptr;
    printing_module::DeletePrinter deletePrinterFunction = nullptr;
    QString failure;
};
