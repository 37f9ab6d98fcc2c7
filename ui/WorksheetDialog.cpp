// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetDialog.h"

#include "Announcer.h"
#include "FileErrors.h"
#include "FileFailure.h"
#include "PlatformFile.h"
#include "SaveFolder.h"
#include "WorksheetCommand.h"
#include "WorksheetPages.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace grodomat;

namespace {

// A seed is any of 0..4294967295: ten digits at most, the range checked on use.
bool readSeed(const QString &text, std::uint32_t &seed)
{
    // Empty or non-numeric text leaves number false. The range check is still needed after that:
    // 4294967296 converts cleanly to 64 bits, and the cast below would turn it into 0. On a
    // refusal the caller's seed is left as it was.
    bool number = false;
    const qulonglong value = text.toULongLong(&number);
    if (!number || value > 4294967295ULL)
        return false;
    seed = std::uint32_t(value);
    return true;
}

// The milliseconds of the clock modulo a million, so 0 to 999999: a seed of at most six digits,
// short enough to copy from a printed sheet by hand. Values come round again after 1000 seconds.
std::uint32_t clockSeed()
{
    return std::uint32_t(QDateTime::currentMSecsSinceEpoch() % 1000000);
}

} // namespace

// The list is kept by reference, not copied, so the caller's table must outlive the dialog.
// createControls() has to run first, since setSeed() and updateControls() use the widgets it
// makes.
WorksheetDialog::WorksheetDialog(const CityTable &list, const QString &listFile, QWidget *parent)
    : QDialog(parent), list(list), listFile(listFile)
{
    setObjectName("WorksheetDialog");
    setWindowTitle(tr("Drukuj arkusz"));
    createControls();
    setSeed(clockSeed());
    updateControls();
}

void WorksheetDialog::createControls()
{
    const int count = list.CityCount();
    auto *towns = new QGroupBox(tr("Miasta na arkuszu"), this);
    allTowns = new QRadioButton(tr("&Wszystkie (%1)").arg(count), towns);
    allTowns->setObjectName("allTowns");
    drawnTowns = new QRadioButton(tr("W&ylosowane:"), towns);
    drawnTowns->setObjectName("drawnTowns");
    townCount = new QSpinBox(towns);
    townCount->setObjectName("townCount");
    // An empty list still gets the valid range 1 to 1; updateControls() is what refuses to save or
    // print it.
    townCount->setRange(1, std::max(count, 1));
    // A list of 138 towns starts at 20, one of 8 at 8. For an empty list the 0 is raised to the
    // range's minimum, 1.
    townCount->setValue(std::min(count, 20));
    townCount->setSuffix(tr(" miast"));
    townCount->setAccessibleName(tr("Liczba miast"));
    auto *seedLabel = new QLabel(tr("&Ziarno losowania:"), towns);
    seedEdit = new QLineEdit(towns);
    seedEdit->setObjectName("seedEdit");
    // The validator limits typing to digits, ten at most, but it does not check the range and the
    // field can still be emptied. 9999999999 gets through here and is refused by readSeed().
    seedEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,10}")), seedEdit));
    seedLabel->setBuddy(seedEdit);
    newSeedButton = new QPushButton(tr("&Nowe ziarno"), towns);
    newSeedButton->setObjectName("newSeedButton");
    // A list of exactly 20 towns starts with all of them; from 21 on, the dialog starts with a
    // draw.
    QRadioButton *chosen = count > 20 ? drawnTowns : allTowns;
    chosen->setChecked(true);
    // The keyboard starts on the choice made, as in any group of choices.
    chosen->setFocus();

    auto *drawnRow = new QHBoxLayout;
    drawnRow->addWidget(drawnTowns);
    drawnRow->addWidget(townCount);
    drawnRow->addStretch();
    auto *seedRow = new QHBoxLayout;
    seedRow->addSpacing(20);
    seedRow->addWidget(seedLabel);
    seedRow->addWidget(seedEdit);
    seedRow->addWidget(newSeedButton);
    auto *townsLayout = new QVBoxLayout(towns);
    townsLayout->addWidget(allTowns);
    townsLayout->addLayout(drawnRow);
    townsLayout->addLayout(seedRow);

    auto *sheets = new QGroupBox(tr("Arkusze"), this);
    tasksBox = new QCheckBox(tr("„&Arkusz”: województwa i cechy do uzupełnienia"), sheets);
    tasksBox->setObjectName("tasksBox");
    mapBox = new QCheckBox(tr("„&Mapa”: ponumerowane miasta na mapie"), sheets);
    mapBox->setObjectName("mapBox");
    keyBox = new QCheckBox(tr("„&Klucz odpowiedzi” na osobnych stronach"), sheets);
    keyBox->setObjectName("keyBox");
    auto *sheetsLayout = new QVBoxLayout(sheets);
    // All three sheets start chosen, so parts().any() holds when the dialog opens.
    for (QCheckBox *box : {tasksBox, mapBox, keyBox}) {
        box->setChecked(true);
        sheetsLayout->addWidget(box);
    }

    statusLabel = new QLabel(this);
    statusLabel->setObjectName("statusLabel");
    statusLabel->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    saveButton = buttons->addButton(tr("Zapisz &PDF…"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName("saveButton");
    printButton = buttons->addButton(tr("&Drukuj…"), QDialogButtonBox::AcceptRole);
    printButton->setObjectName("printButton");
    QPushButton *close = buttons->addButton(tr("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName("closeButton");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(towns);
    layout->addWidget(sheets);
    layout->addWidget(statusLabel);
    layout->addWidget(buttons);

    // Connected only now that every widget exists: updateControls() reads the check boxes, the
    // buttons and the status line, so the setChecked() calls above must not reach it. Changing the
    // choice toggles both radio buttons and runs it twice, which does no harm because it works
    // everything out anew.
    for (QRadioButton *button : {allTowns, drawnTowns})
        connect(button, &QRadioButton::toggled, this, &WorksheetDialog::updateControls);
    for (QCheckBox *box : {tasksBox, mapBox, keyBox})
        connect(box, &QCheckBox::toggled, this, &WorksheetDialog::updateControls);
    connect(seedEdit, &QLineEdit::textChanged, this, &WorksheetDialog::updateControls);
    // Gives 1 to 1000000, well inside the range readSeed() accepts.
    connect(newSeedButton, &QPushButton::clicked, this, [this] { setSeed(clockSeed() + 1); });
    // Saving and printing leave the dialog open, for one more sheet.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    // Both buttons have the accept role, so the box's accepted signal could not tell them apart;
    // each one's own click picks the action.
    connect(saveButton, &QPushButton::clicked, this, &WorksheetDialog::savePdf);
    connect(printButton, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The text field is the seed's only store, and townChoice() reads it back from there. A changed
// text also runs updateControls() through textChanged.
void WorksheetDialog::setSeed(std::uint32_t seed)
{
    seedEdit->setText(QString::number(seed));
}

void WorksheetDialog::updateControls()
{
    const bool drawn = drawnTowns->isChecked();
    townCount->setEnabled(drawn);
    seedEdit->setEnabled(drawn);
    newSeedButton->setEnabled(drawn);
    std::uint32_t seed = 0;
    // The seed counts only for a draw: with all towns chosen, unreadable text in the disabled
    // field does not block saving.
    const bool seedRead = !drawn || readSeed(seedEdit->text(), seed);
    const bool ready = list.CityCount() > 0 && parts().any() && seedRead;
    saveButton->setEnabled(ready);
    printButton->setEnabled(ready);
    // One reason is shown at a time. The empty list comes first because nothing in this dialog can
    // mend it.
    if (list.CityCount() == 0)
        tellRefusal(tr("Lista nie zawiera żadnego miasta."));
    else if (!parts().any())
        tellRefusal(tr("Zaznacz co najmniej jeden arkusz."));
    else if (!seedRead)
        tellRefusal(tr("Ziarno to liczba od 0 do 4294967295."));
    else
        statusLabel->setText(drawn ? tr("To samo ziarno da ten sam arkusz; jest wydrukowane na "
                                        "każdej stronie.")
                                   : QString());
}

// Why nothing can be saved or printed now, said once as it becomes so: the
// buttons' being unavailable tells a screen reader's user nothing of why.
void WorksheetDialog::tellRefusal(const QString &reason)
{
    // updateControls() runs on each edit of the seed, so without this comparison a reason that
    // still holds, such as no sheet being ticked, would be read out at every keystroke.
    if (statusLabel->text() != reason)
        tell(reason);
}

// What the dialog did or cannot do, in its status line and to a screen reader.
void WorksheetDialog::tell(const QString &text)
{
    // This text is also what tellRefusal() compares with. A message about a finished save or print
    // stays until the next updateControls() replaces it.
    statusLabel->setText(text);
    Announcer::announce(statusLabel, text);
}

TownChoice WorksheetDialog::townChoice() const
{
    // With all towns chosen, the choice keeps the defaults of TownChoice.
    TownChoice choice;
    if (drawnTowns->isChecked()) {
        choice.howMany = townCount->value();
        // The result can be ignored for saving and printing, as their buttons are disabled while
        // the seed is unreadable.
        readSeed(seedEdit->text(), choice.seed);
    }
    return choice;
}

WorksheetParts WorksheetDialog::parts() const
{
    // Filled by position, so the order must match the fields of WorksheetParts; a swap of these
    // bools would compile unnoticed.
    return {tasksBox->isChecked(), mapBox->isChecked(), keyBox->isChecked()};
}

Worksheet WorksheetDialog::worksheet() const
{
    // Read on the first call and kept until the program ends, so later sheets do not read the map
    // data again.
    static const ExerciseMap map = builtInWorksheetMap();
    const QString name = listFile.isEmpty() ? tr("bez nazwy") : QFileInfo(listFile).fileName();
    // Made anew on each call, from the list, settings and date of that moment.
    return makeWorksheet(list, map, townChoice(), name.toStdString(),
                         worksheetDate().toStdString());
}

// "miasta-arkusz" for miasta.gd: the file proposed, and the document a print
// queue shows and a print to a file is named after.
QString WorksheetDialog::documentName() const
{
    // completeBaseName() drops only the last suffix: miasta.nowe.gd gives "miasta.nowe-arkusz".
    return listFile.isEmpty() ? tr("arkusz")
                              : QFileInfo(listFile).completeBaseName() + tr("-arkusz");
}

void WorksheetDialog::savePdf()
{
    QFileDialog dialog(this, tr("Zapisz arkusz jako PDF"), saveFolderBeside(listFile),
                       tr("Pliki PDF (*.pdf)"));
    dialog.setObjectName("WorksheetSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(documentName() + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    static const ExerciseMap map = builtInWorksheetMap();
    // The whole PDF is built in memory before the target is touched, so the file is replaced with
    // finished bytes.
    const QByteArray pdf = worksheetPdf(worksheet(), parts(), map.outlines());
    try {
        // The safe save: the old file stays whole until the new one is on the disk.
        platform::replaceFile(QFileInfo(path).filesystemFilePath(), pdf.toStdString());
    } catch (const InOutError &error) {
        QMessageBox::critical(
            this, windowTitle(),
            fileFailureSentence(FileDeed::Save, QFileInfo(path).fileName(), error.code()));
        // The dialog stays open with its settings, so the user can try another name or folder.
        return;
    }
    tell(tr("Zapisano arkusz w pliku %1.").arg(QFileInfo(path).fileName()));
}

void WorksheetDialog::print()
{
    // Checked before the sheet is made. On failure the dialog stays open, so the PDF the message
    // suggests can be saved straight away.
    if (!printer.load()) {
        // What is missing, for whoever looks into it; the user reads what to do.
        qWarning("%s", qPrintable(printer.error()));
        QMessageBox::critical(this, windowTitle(),
                              tr("Nie można drukować: brak modułu drukowania programu. "
                                 "Zapisz arkusz jako PDF i wydrukuj plik."));
        return;
    }
    static const ExerciseMap map = builtInWorksheetMap();
    const Worksheet sheet = worksheet();
    const WorksheetParts chosen = parts();
    // The lambda holds references to this function's locals, so the printer must call it before
    // print() returns and must not keep it.
    const bool sent = printer.print(this, documentName(), [&](QPagedPaintDevice &device) {
        paintWorksheet(device, sheet, chosen, map.outlines());
    });
    // When nothing was sent, the status line keeps its earlier text.
    if (sent)
        tell(tr("Wysłano arkusz do drukarki."));
}
