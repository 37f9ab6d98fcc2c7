// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "Worksheet.h"
#include "WorksheetPrinter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Drukuj arkusz…": the worksheets of the loaded list, of every town or of some
// drawn with the seed shown, saved as a PDF file or printed.
class WorksheetDialog : public QDialog
{
    Q_OBJECT

public:
    // The list is read when the sheets are made; listFile is its file's name.
    WorksheetDialog(const grodomat::CityTable &list, const QString &listFile, QWidget *parent);

    // What the dialog is set to, as the sheets would be made now.
    grodomat::TownChoice townChoice() const;
    grodomat::WorksheetParts parts() const;
    grodomat::Worksheet worksheet() const;

    void setSeed(std::uint32_t seed);

private:
    void createControls();
    void updateControls();
    void tellRefusal(const QString &reason);
    void tell(const QString &text);
    QString documentName() const;
    void savePdf();
    void print();

    const grodomat::CityTable &list;
    QString listFile;

    QRadioButton *allTowns;
    QRadioButton *drawnTowns;
    QSpinBox *townCount;
    QLineEdit *seedEdit;
    QPushButton *newSeedButton;
    QCheckBox *tasksBox;
    QCheckBox *mapBox;
    QCheckBox *keyBox;
    QPushButton *saveButton;
    QPushButton *printButton;
    QLabel *statusLabel;
    WorksheetPrinter printer;
};
