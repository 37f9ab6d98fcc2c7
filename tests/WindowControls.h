// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TComboBox;
class TForm1;
class TFrame1;
class TGauge;
class TLabeledEdit;
class TSpinEdit;

// The window's controls, found by the names they carry as a tool would find them.
// The file dialogs are not among them: the window builds those when first needed.
struct WindowControls
{
    explicit WindowControls(TForm1 &form);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    TLabeledEdit *LabeledEdit1;
    QPushButton *Button1;
    QLabel *Label2;
    QTimer *Timer1;

    TFrame1 *TFrame11;
    QPushButton *Button5;
    TLabeledEdit *LabeledEdit2;
    TSpinEdit *SpinEdit1;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    TGauge *Gauge1;

    TFrame1 *Frame11;
    TComboBox *ComboBox1;
    QLabel *Label13;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button2;

    // Every text and tick the window shows that a load, a save or an edit could
    // change; a failed or cancelled one leaves it as it was.
    QStringList shownState() const;
};

// The named child of parent, or a fatal error naming what is missing.
QWidget *namedChild(const QWidget *parent, const QString &name);

// Types text into the widget key by key; each key event carries its character
// and the modifiers held.
void typeText(QWidget *widget, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Turns the mouse wheel over the middle of the widget as the window system
// does: the event reaches the widget's window as a spontaneous one and goes
// through Qt's whole delivery, including the focus it hands out on the way.
// The widget's window must be showing. Positive notches turn it away from the user.
void turnWheel(QWidget *widget, int notches);

struct TestCity;

// Loads the cities as "Wybierz plik" does and shows the Test page, whose lesson
// then asks its first question, once the review's schedule, read beside the
// window as a list is loaded, is known.
void startLesson(TForm1 &form, const WindowControls &window, const std::vector<TestCity> &cities);
// Waits until the review's schedule is read.
void waitForTheSchedule(const TForm1 &form);
// Puts an answer on the Test page: the voivodeship's text and the numbers of the
// features ticked; every other box is cleared.
void giveAnswer(const WindowControls &window, const QString &voivodeship,
                const std::set<int> &ticked);
// The same in any city panel, as the one of "Powtórka".
void giveAnswer(TFrame1 *panel, const QString &voivodeship, const std::set<int> &ticked);
// A tooltip's words as the learner reads them, without its rich text's marks.
QString plainText(const QString &richText);
// Puts the right answer to the question asked on the Test page.
void giveRightAnswer(const TForm1 &form, const WindowControls &window);
