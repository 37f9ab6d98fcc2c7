// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: Qt's printer and the system's print dialog, behind the
// three functions PrintingModule.h names.
#include "PrintingModule.h"

#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

extern "C" {

Q_DECL_EXPORT QPagedPaintDevice *grodomatNewPrinter(const QString &documentName,
                                                    const QString &pdfFile)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(documentName);
    if (!pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
    }
    return printer;
}

Q_DECL_EXPORT bool grodomatAskToPrint(QPagedPaintDevice *printer, QWidget *parent)
{
    QPrintDialog dialog(static_cast<QPrinter *>(printer), parent);
    return dialog.exec() == QDialog::Accepted;
}

Q_DECL_EXPORT void grodomatDeletePrinter(QPagedPaintDevice *printer)
{
    delete static_cast<QPrinter *>(printer);
}
}

// Each function has the type the program calls it by.
static_assert(std::is_same_v<decltype(&grodomatNewPrinter), printing_module::NewPrinter>);
static_assert(std::is_same_v<decltype(&grodomatAskToPrint), printing_module::AskToPrint>);
static_assert(std::is_same_v<decltype(&grodomatDeletePrinter), printing_module::DeletePrinter>);
