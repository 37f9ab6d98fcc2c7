// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPagedPaintDevice;
class QString;
class QWidget;

// What the printing module gives the program, by name: Qt's printing lives in
// a module of its own, loaded when a sheet is first printed, so that neither
// its library nor the system's printing is read when the program starts.
namespace printing_module {

// A printer at its own resolution, to be painted on like any paged device,
// with the document's name the system shows; given a file, it prints to that
// PDF file, as the print dialog's printing to a file does.
using NewPrinter = QPagedPaintDevice *(*)(const QString &documentName, const QString &pdfFile);
// The system's print dialog for a printer made by NewPrinter: whether the user
// chose to print.
using AskToPrint = bool (*)(QPagedPaintDevice *printer, QWidget *parent);
// Ends a printer made by NewPrinter: what was painted goes to the printer.
using DeletePrinter = void (*)(QPagedPaintDevice *printer);

inline constexpr const char *NewPrinterName = "grodomatNewPrinter";
inline constexpr const char *AskToPrintName = "grodomatAskToPrint";
inline constexpr const char *DeletePrinterName = "grodomatDeletePrinter";

} // namespace printing_module
