// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"
#include "Announcement.h"
#include "ScreenReaderListening.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A window with a field to tell about and a button that holds the focus.
struct TestWindow
{
    // Places are set by hand, without a layout, so an added child cannot push the others aside.
    TestWindow()
    {
        window.resize(300, 120);
        button->setGeometry(10, 10, 80, 25);
        field->setGeometry(10, 50, 180, 21);
    }

    QWidget window;
    // Declared after window, which must exist first as the parent and which deletes both children.
    // The button is made before the field, so Tab goes from the button to the field.
    QPushButton *button = new QPushButton("Akceptuj", &window);
    QLineEdit *field = new QLineEdit(&window);
};

// The window must be active before the focus is set, or focusWidget() would not give the widget.
void showWithFocusOn(QWidget &window, QWidget *focus)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
}

// Finds those at any depth under the window, so a test can count the ones that exist at the
// moment.
QList<Announcement *> announcementsIn(const QWidget &window)
{
    return window.findChildren<Announcement *>();
}

// What a screen reader learns as a widget appears: its role and name.
struct Appearance
{
    QAccessible::Role role;
    QString name;

    bool operator==(const Appearance &other) const = default;
};

char *toString(const Appearance &appearance)
{
    return QTest::toString(QString("%1 \"%2\"").arg(int(appearance.role)).arg(appearance.name));
}

// Records every widget that appears while it lives, in the place of the platform's bridge.
class AppearanceRecorder
{
public:
    // Made after the window is on screen, it hears only what appears later; made before, it also
    // hears the window and its controls.
    AppearanceRecorder()
    {
        current = this;
        QAccessible::installUpdateHandler(&AppearanceRecorder::record);
    }
    ~AppearanceRecorder()
    {
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    // A copy's destructor would remove the handler while the original still records.
    AppearanceRecorder(const AppearanceRecorder &) = delete;
    AppearanceRecorder &operator=(const AppearanceRecorder &) = delete;

    QList<Appearance> appeared;

private:
    static void record(QAccessibleEvent *event)
    {
        // Role and name are read at the moment of appearing. A notification that got its text only
        // afterwards would be recorded without it.
        if (current && event->type() == QAccessible::ObjectShow) {
            QAccessibleInterface *interface = event->accessibleInterface();
            current->appeared.append({interface->role(), interface->text(QAccessible::Name)});
        }
    }

    // Qt's handler is a plain function, so it finds the recorder here; only one may live at a
    // time.
    static inline AppearanceRecorder *current = nullptr;
};

} // namespace

class AnnouncerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init() and cleanup() around each test and each data row, so a test that switches
    // listening off does not affect the next.
    void init() { setScreenReaderListening(true); }
    void cleanup() { setScreenReaderListening(false); }

    void eachTextAppearsAsAFreshNotificationBesideTheWidget();
    void theWindowLooksTheSameAndKeepsItsFocus();
    void notificationsGoAwayOnceRead();
    void withoutAScreenReaderOnlyTheDescriptionChanges();
    void aWindowNotOnScreenGetsNoNotification();
    void partsAreSaidAsSentences_data();
    void partsAreSaidAsSentences();
};

void AnnouncerTest::eachTextAppearsAsAFreshNotificationBesideTheWidget()
{
    TestWindow test;
    showWithFocusOn(test.window, test.button);

    // Starts once the window is showing, so the list below holds the two notifications and nothing
    // else.
    AppearanceRecorder recorder;
    Announcer::announce(test.field, "Beznadziejnie... Poprawiono: województwo śląskie");
    Announcer::announce(test.field, "Nowe pytanie: Środa Wielkopolska");
    // Orca speaks a notification as it appears, and repeats the old text of one
    // renamed and shown again: each text is a notification of its own.
    const QList<Appearance> expected = {
        {QAccessible::Notification, "Beznadziejnie... Poprawiono: województwo śląskie"},
        {QAccessible::Notification, "Nowe pytanie: Środa Wielkopolska"},
    };
    QCOMPARE(recorder.appeared, expected);

    const QList<Announcement *> announcements = announcementsIn(test.window);
    // The second text did not replace the first: both exist side by side.
    QCOMPARE(announcements.size(), 2);
    for (Announcement *announcement : announcements) {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(announcement);
        // A screen reader may pass over what is marked invisible, so the notification must count
        // as visible although the next test shows that it changes no pixel.
        QVERIFY(!interface->state().invisible);
        QCOMPARE(announcement->pos(), test.field->pos());
    }
    // Screen readers that read the description when they land on the field hear the latest.
    QCOMPARE(test.field->accessibleDescription(), "Nowe pytanie: Środa Wielkopolska");
}

void AnnouncerTest::theWindowLooksTheSameAndKeepsItsFocus()
{
    TestWindow test;
    showWithFocusOn(test.window, test.button);
    // Taken with the focus already on the button, since the focus frame is part of the picture.
    const QImage before = test.window.grab().toImage();

    Announcer::announce(test.field, "Doskonale!");
    // This one is told about the very widget that has the focus, which must keep it.
    Announcer::announce(test.button, "Nowe pytanie: Rybnik");
    QCOMPARE(announcementsIn(test.window).size(), 2);
    QCOMPARE(test.window.grab().toImage(), before);
    QCOMPARE(QApplication::focusWidget(), test.button);
    // Tab walks the controls as before: no notification is among them.
    QTest::keyClick(test.button, Qt::Key_Tab);
    // Two presses go round the whole window, from the button to the field and back; a notification
    // that took the focus would come in between.
    QCOMPARE(QApplication::focusWidget(), test.field);
    QTest::keyClick(test.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), test.button);
}

void AnnouncerTest::notificationsGoAwayOnceRead()
{
    TestWindow test;
    showWithFocusOn(test.window, test.button);
    Announcer::announce(test.field, "Doskonale!");
    Announcer::announce(test.field, "Nowe pytanie: Rybnik");
    // Not at once: a screen reader behind on its events still finds them.
    QCoreApplication::processEvents();
    // One round of the event loop must not remove them yet.
    QCOMPARE(announcementsIn(test.window).size(), 2);

    // Goes on as soon as both are gone and fails only after twice their lifetime, which leaves
    // room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(announcementsIn(test.window).isEmpty(),
                             int(2 * Announcement::Lifetime.count()));
}

void AnnouncerTest::withoutAScreenReaderOnlyTheDescriptionChanges()
{
    // Undoes what init() has just set, before anything is announced.
    setScreenReaderListening(false);
    TestWindow test;
    showWithFocusOn(test.window, test.button);

    Announcer::announce(test.field, "Doskonale!");
    QCOMPARE(test.field->accessibleDescription(), "Doskonale!");
    QVERIFY(announcementsIn(test.window).isEmpty());
}

void AnnouncerTest::aWindowNotOnScreenGetsNoNotification()
{
    TestWindow test;
    Announcer::announce(test.field, "Nowe pytanie: Rybnik");
    // The description is set even so, and can still be read once the window appears.
    QCOMPARE(test.field->accessibleDescription(), "Nowe pytanie: Rybnik");

    // One made now would appear with the window, telling a stale news.
    AppearanceRecorder recorder;
    // Shown only now, with the recorder already running, so a notification held back until the
    // window appears would be caught.
    showWithFocusOn(test.window, test.button);
    QVERIFY(announcementsIn(test.window).isEmpty());
    // Looks for the one entry instead of expecting an empty list, because showing the window
    // records its own appearance too.
    QVERIFY(
        !recorder.appeared.contains(Appearance{QAccessible::Notification, "Nowe pytanie: Rybnik"}));
}

void AnnouncerTest::partsAreSaidAsSentences_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("said");
    // The middle part has no end mark and gets a full stop; "..." and "F2." have theirs and get no
    // second one.
    QTest::newRow("a verdict, its corrections and the key")
        << QStringList{"Beznadziejnie...", "Poprawiono: zaznaczono: miedź", "Szczegóły: F2."}
        << "Beznadziejnie... Poprawiono: zaznaczono: miedź. Szczegóły: F2.";
    // An exclamation mark, a question mark and a full stop all count as an end, so nothing is
    // added.
    QTest::newRow("ended already")
        << QStringList{"Dobrze!", "Czy na pewno?", "Tak."} << "Dobrze! Czy na pewno? Tak.";
    // An empty part leaves neither a stray full stop nor a double space, at the start or in the
    // middle.
    QTest::newRow("empty parts left out")
        << QStringList{"", "Źle", "", "Szczegóły: F2."} << "Źle. Szczegóły: F2.";
    // With nothing to say the result is empty, not a lone full stop.
    QTest::newRow("nothing") << QStringList{"", ""} << "";
}

void AnnouncerTest::partsAreSaidAsSentences()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, said);
    QCOMPARE(Announcer::sentences(parts), said);
}

QTEST_MAIN(AnnouncerTest)
#include "AnnouncerTest.moc"
