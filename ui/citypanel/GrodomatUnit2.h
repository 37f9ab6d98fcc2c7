// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "LessonView.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class TComboBox;
class TLabeledEdit;

// The city panel: one city's name, its voivodeship and a box for each of the
// 26 features. The main window holds two copies and fills, reads and wires
// them; a window that asks cities shows a question and its corrections in it
// as the "Test" page does.
class TFrame1 : public QWidget
{
    Q_OBJECT

public:
    explicit TFrame1(QWidget *parent);

    // Box n (1..26), named "CheckBox" followed by n.
    QCheckBox *CheckBox(int n) const { return checkBoxes[std::size_t(n - 1)]; }

    // A question about the city named: the answer emptied, in normal colours,
    // with no notes.
    void showQuestion(const QString &cityName);
    // What was wrong, put right and marked in red.
    void showCorrections(const grodomat::Verdict &verdict);
    // Why box n (1..26) was corrected, as its tooltip until the next question,
    // wrapped to a few lines, and as what a screen reader says of the box.
    void showNote(int n, const QString &note);
    // The voivodeship and the boxes as the learner left them.
    grodomat::Answer answer() const;
    // The city as the panel shows it, its texts stored as a list keeps them.
    grodomat::TCity city() const;

    TLabeledEdit *const LabeledEdit1;
    QLabel *const Label1;
    TComboBox *const ComboBox1;
    QGroupBox *const GroupBox1;

private:
    void createCheckBoxes();
    void setTabOrder();

    std::array<QCheckBox *, grodomat::FeatureCount> checkBoxes{};
};
