// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrodomatUnit2.h"

#include "City.h"
#include "CityTable.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TextMarks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// Lays out one city's name, voivodeship and feature boxes at fixed pixel positions, and carries
// values between these controls and the grodomat records. For a question, showQuestion empties the
// panel, answer reads what the learner left, and showCorrections and showNote then write over it.
// So the answer has to be read before the corrections are shown. Red marks and notes stay until
// the next showQuestion. Features are numbered from 1 here but kept from 0 in the arrays, hence
// each n - 1.
constexpr int VoivodeshipRows = 16;
constexpr int ListItemHeight = 13;
// The 26 features fill two columns: boxes 1 to 13 on the left, 14 to 26 on the right.
constexpr int BoxesPerColumn = 13;
constexpr int BoxHeight = 17;
constexpr int BoxSpacing = 16;

// Widths keep a box within its column: 137 from x 16 ends at 153, short of the right column at
// 176, and 190 from 176 ends at 366, inside the group box. Box 14 matches no case and gets 97.
int checkBoxWidth(int n)
{
    if (n == 10 || n == 11)
        return 137;
    if (n == 15)
        return 161;
    if (n >= 16)
        return 190;
    return 97;
}

} // namespace

TFrame1::TFrame1(QWidget *parent)
    : QWidget(parent), LabeledEdit1(new TLabeledEdit(tr("Nazwa miasta"), this)),
      Label1(new QLabel(tr("Województwo"), this)), ComboBox1(new TComboBox(this)),
      GroupBox1(new QGroupBox(tr("W mieście tym występuje"), this))
{
    resize(378, 305);

    LabeledEdit1->setObjectName("LabeledEdit1");
    LabeledEdit1->setBounds(0, 16, 177, 21);

    Label1->setObjectName("Label1");
    Label1->setGeometry(200, 0, 67, 13);

    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(200, 16, 177, 21);
    for (const auto voivodeship : grodomat::Voivodeships)
        ComboBox1->addItem(QString::fromUtf8(voivodeship));
    // The first entry added to an empty box becomes current, so without this a new panel would
    // show a voivodeship.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMaxVisibleItems(VoivodeshipRows);
    ComboBox1->setItemHeight(ListItemHeight);
    Label1->setBuddy(ComboBox1);

    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(0, 56, 377, 249);

    // The boxes must exist before setTabOrder links them. Made after GroupBox1, they also lie
    // above it.
    createCheckBoxes();
    setTabOrder();
}

void TFrame1::createCheckBoxes()
{
    // The boxes are siblings laid over the group box, not its children.
    for (int n = 1; n <= grodomat::FeatureCount; ++n) {
        auto *box =
            new QCheckBox(QString::fromUtf8(grodomat::FeatureCaptions[std::size_t(n - 1)]), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        const bool firstColumn = n <= BoxesPerColumn;
        // Box 13 gets row 12, at y 80 + 16 * 12 = 272; box 14 starts again at row 0, y 80.
        const int row = firstColumn ? n - 1 : n - 1 - BoxesPerColumn;
        box->setGeometry(firstColumn ? 16 : 176, 80 + BoxSpacing * row, checkBoxWidth(n),
                         BoxHeight);
        checkBoxes[std::size_t(n - 1)] = box;
    }
}

// As laid out: the name and the voivodeship along the top, then the boxes
// column by column.
void TFrame1::setTabOrder()
{
    // Qualified because this method's own name hides QWidget's static one.
    QWidget::setTabOrder(LabeledEdit1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, GroupBox1);
    QWidget *previous = GroupBox1;
    for (int n = 1; n <= grodomat::FeatureCount; ++n) {
        // Each call puts the second widget right after the first, so the chain is built from front
        // to back.
        QWidget::setTabOrder(previous, CheckBox(n));
        previous = CheckBox(n);
    }
}

void TFrame1::showQuestion(const QString &cityName)
{
    LabeledEdit1->setText(cityName);
    showAsCorrected(ComboBox1, QPalette::Text, false);
    ComboBox1->setText(QString());
    for (int feature = 1; feature <= grodomat::FeatureCount; ++feature) {
        showAsCorrected(CheckBox(feature), QPalette::WindowText, false);
        CheckBox(feature)->setToolTip(QString());
        CheckBox(feature)->setAccessibleDescription(QString());
    }
    // Unticking a box emits its signals; by now no mark or note of the last question is left.
    for (int feature = 1; feature <= grodomat::FeatureCount; ++feature)
        CheckBox(feature)->setChecked(false);
}

void TFrame1::showCorrections(const grodomat::Verdict &verdict)
{
    if (verdict.rightVoivodeship) {
        // Setting the text this way emits no entryChosen, so a correction does not pass for the
        // learner's choice.
        ComboBox1->setText(QString::fromUtf8(*verdict.rightVoivodeship));
        showAsCorrected(ComboBox1, QPalette::Text, true);
    }
    for (int feature = 1; feature <= grodomat::FeatureCount; ++feature) {
        const auto &right = verdict.rightFeatures[std::size_t(feature - 1)];
        // Asks whether there is a correction, not what it says: a box ticked wrongly has one that
        // holds false, and is marked and unticked below.
        if (!right)
            continue;
        QCheckBox *box = CheckBox(feature);
        showAsCorrected(box, QPalette::WindowText, true);
        box->setChecked(*right);
    }
}

void TFrame1::showNote(int n, const QString &note)
{
    // As rich text a tooltip wraps its words; as plain text a note is one line
    // as wide as the screen.
    CheckBox(n)->setToolTip(QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped()));
    CheckBox(n)->setAccessibleDescription(note);
}

grodomat::Answer TFrame1::answer() const
{
    grodomat::Answer answer;
    // The text of the field as it stands, even when it names no entry of the list.
    answer.voivodeship = ComboBox1->currentText().toStdString();
    for (int feature = 1; feature <= grodomat::FeatureCount; ++feature)
        answer.features[std::size_t(feature - 1)] = CheckBox(feature)->isChecked();
    return answer;
}

grodomat::TCity TFrame1::city() const
{
    grodomat::TCity shown;
    grodomat::storeText(shown.Name, LabeledEdit1->text().toStdString());
    grodomat::storeText(shown.Voivodeship, ComboBox1->currentText().toStdString());
    for (int feature = 1; feature <= grodomat::FeatureCount; ++feature)
        shown.Features[std::size_t(feature - 1)] = CheckBox(feature)->isChecked() ? 1 : 0;
    return shown;
}
