// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowControls.h"
#include "CityFixtures.h"

#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ScheduleKeeper.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Gives the window tests their grip on the form: it looks up controls by name, sends them keys and
// wheel turns, and takes a lesson through its steps. A lookup that finds nothing ends the program
// through qFatal, so callers need no null check. startLesson loads the cities, turns to the Test
// page and waits for the schedule; after that giveRightAnswer can read the question and fill in
// the panel through giveAnswer.
template <class T> T *named(const QObject *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

} // namespace

// Members are initialised in the order the struct declares them, so TabSheet1 and TabSheet2 must
// stay declared before the controls looked up in them. LabeledEdit1 and ComboBox1 go through
// namedChild because the city panels hold controls of the same names.
WindowControls::WindowControls(TForm1 &form)
    : PageControl1(named<QTabWidget>(&form, "PageControl1")),
      TabSheet1(named<QWidget>(&form, "TabSheet1")), TabSheet2(named<QWidget>(&form, "TabSheet2")),
      LabeledEdit1(qobject_cast<TLabeledEdit *>(namedChild(&form, "LabeledEdit1"))),
      Button1(named<QPushButton>(&form, "Button1")), Label2(named<QLabel>(&form, "Label2")),
      Timer1(named<QTimer>(&form, "Timer1")), TFrame11(named<TFrame1>(TabSheet1, "TFrame11")),
      Button5(named<QPushButton>(TabSheet1, "Button5")),
      LabeledEdit2(named<TLabeledEdit>(TabSheet1, "LabeledEdit2")),
      SpinEdit1(named<TSpinEdit>(TabSheet1, "SpinEdit1")),
      Label9(named<QLabel>(TabSheet1, "Label9")), Label10(named<QLabel>(TabSheet1, "Label10")),
      Label11(named<QLabel>(TabSheet1, "Label11")), Gauge1(named<TGauge>(TabSheet1, "Gauge1")),
      Frame11(named<TFrame1>(TabSheet2, "Frame11")),
      ComboBox1(qobject_cast<TComboBox *>(namedChild(TabSheet2, "ComboBox1"))),
      Label13(named<QLabel>(TabSheet2, "Label13")),
      Button3(named<QPushButton>(TabSheet2, "Button3")),
      Button4(named<QPushButton>(TabSheet2, "Button4")),
      Button2(named<QPushButton>(TabSheet2, "Button2"))
{}

QWidget *namedChild(const QWidget *parent, const QString &name)
{
    // Only direct children are searched, so a control of the same name deeper down, as in a city
    // panel, is not taken by mistake.
    auto *found = parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("%s has no child named %s", qPrintable(parent->objectName()), qPrintable(name));
    return found;
}

QStringList WindowControls::shownState() const
{
    QStringList shown = {LabeledEdit1->text(),
                         Label9->text(),
                         Label10->text(),
                         Label11->text(),
                         Label13->text(),
                         Gauge1->text(),
                         LabeledEdit2->text(),
                         TFrame11->LabeledEdit1->text(),
                         TFrame11->ComboBox1->currentText(),
                         Frame11->LabeledEdit1->text(),
                         Frame11->ComboBox1->currentText(),
                         ComboBox1->currentText()};
    // The marks follow the texts in a fixed order, first the Test page's panel and then the edit
    // page's, so two lists can be compared entry by entry.
    for (const TFrame1 *panel : {TFrame11, Frame11}) {
        for (int n = 1; n <= grodomat::FeatureCount; ++n)
            shown << (panel->CheckBox(n)->isChecked() ? "x" : "-");
    }
    return shown;
}

void typeText(QWidget *widget, const QString &text, Qt::KeyboardModifiers modifiers)
{
    for (const QChar character : text) {
        // The event goes straight to the widget, whether or not it has the focus. The key code is
        // unknown, so the widget has to go by the character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, modifiers, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

void turnWheel(QWidget *widget, int notches)
{
    // Qt counts wheel turns in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
    constexpr int NotchAngle = 120;
    QWidget *window = widget->window();
    // There is no window handle before the native window is created, and the event below needs
    // one.
    if (!window->windowHandle() || !window->isVisible())
        qFatal("turnWheel: the window of %s is not showing", qPrintable(widget->objectName()));
    const QPoint centre = widget->rect().center();
    // The same point is given twice, within the window and on the whole screen.
    QWindowSystemInterface::handleWheelEvent(window->windowHandle(), widget->mapTo(window, centre),
                                             widget->mapToGlobal(centre), QPoint(),
                                             QPoint(0, NotchAngle * notches), Qt::NoModifier);
    // The event may only be queued so far. Flushing delivers it before the return, so callers can
    // check its effect at once.
    QWindowSystemInterface::flushWindowSystemEvents();
}

void startLesson(TForm1 &form, const WindowControls &window, const std::vector<TestCity> &cities)
{
    loadCities(form, tableOf(cities));
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    waitForTheSchedule(form);
}

void waitForTheSchedule(const TForm1 &form)
{
    // qWaitFor keeps the event loop running while it waits, for at most 30 seconds.
    if (!QTest::qWaitFor([&form] { return form.schedule()->isKnown(); }, 30000))
        qFatal("the review's schedule was never read");
}

void giveAnswer(const WindowControls &window, const QString &voivodeship,
                const std::set<int> &ticked)
{
    giveAnswer(window.TFrame11, voivodeship, ticked);
}

QString plainText(const QString &richText)
{
    // Reading the text as HTML drops the tags and also turns entities back into characters.
    return QTextDocumentFragment::fromHtml(richText).toPlainText();
}

void giveAnswer(TFrame1 *panel, const QString &voivodeship, const std::set<int> &ticked)
{
    panel->ComboBox1->setEditText(voivodeship);
    for (int n = 1; n <= grodomat::FeatureCount; ++n)
        panel->CheckBox(n)->setChecked(ticked.count(n) != 0);
}

void giveRightAnswer(const TForm1 &form, const WindowControls &window)
{
    // Cities count from 1 and 0 means no question, so a question must be standing when this is
    // called.
    const int city = form.lesson().QuestionIndex();
    std::set<int> features;
    for (int n = 1; n <= grodomat::FeatureCount; ++n) {
        // The answer comes from the table, not from the panel, which shows only the town's name.
        // Pressing "Akceptuj" is left to the caller.
        if (form.cities().cityFeature(city, n))
            features.insert(n);
    }
    giveAnswer(window, QString::fromStdString(form.cities().cityVoivodeship(city)), features);
}
