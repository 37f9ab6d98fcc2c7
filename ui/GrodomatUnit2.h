#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class TComboBox;
class TLabeledEdit;

// The city panel: one city's name, its voivodeship and a box for each of the
// 26 features. The main window holds two copies and fills, reads and wires them.
class TFrame1 : public QWidget
{
    Q_OBJECT

public:
    explicit TFrame1(QWidget *parent);

    // Box n (1..26), found by its name "CheckBox" followed by n.
    QCheckBox *CheckBox(int n) const;

    TLabeledEdit *const LabeledEdit1;
    QLabel *const Label1;
    TComboBox *const ComboBox1;
    QGroupBox *const GroupBox1;

private:
    void createCheckBoxes();
    void setTabOrder();
};
