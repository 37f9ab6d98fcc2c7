// SPDX-License-Identifier: GPL-3.0-or-later
#include "TComboBox.h"

#include "EnterKey.h"
#include "WheelNeedsFocus.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {

// Gives every row of the list the same height.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), height(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

private:
    int height;
};

bool stepsThroughList(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

// The text of an edit with its cursor and selection, to be put back after Qt rewrote it.
struct EditState
{
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
};

EditState stateOf(const QLineEdit *edit)
{
    return {edit->text(), edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()};
}

void restore(QLineEdit *edit, const EditState &state)
{
    if (edit->text() != state.text)
        edit->setText(state.text);
    if (state.selectionLength == 0) {
        edit->setCursorPosition(state.cursor);
    } else if (state.cursor == state.selectionStart) {
        // The cursor stays at the start, as after a completion.
        edit->setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
    } else {
        edit->setSelection(state.selectionStart, state.selectionLength);
    }
}

bool isTyping(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const auto commands =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Windows reports AltGr, which types "ś", "ł" or "ż" on a Polish keyboard, as Ctrl+Alt.
    const bool altGr = commands == (Qt::ControlModifier | Qt::AltModifier);
    return commands == Qt::NoModifier || altGr;
}

} // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's completer keeps the typed case but does not choose the entry it lands on.
    setCompleter(nullptr);
    // Scrolling past a box must not change a city's voivodeship unnoticed.
    new WheelNeedsFocus(this);
    connect(this, &QComboBox::activated, this, &TComboBox::entryChosen);
}

void TComboBox::setItemHeight(int height)
{
    setItemDelegate(new FixedRowDelegate(height, this));
}

void TComboBox::setText(const QString &text)
{
    setEditText(text);
    followText();
}

void TComboBox::replaceEntries(const QStringList &entries)
{
    QLineEdit *edit = lineEdit();
    const EditState state = stateOf(edit);
    const QSignalBlocker quietBox(this);
    const QSignalBlocker quietEdit(edit);
    clear();
    addItems(entries);
    setCurrentIndex(entryNamedBy(state.text));
    restore(edit, state);
}

void TComboBox::showPopup()
{
    Q_EMIT dropDown();
    // The list opens at the entry the text names.
    followText();
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    // Qt would match the text to an entry ignoring case; Enter belongs to the window.
    if (isEnterKey(event) && !view()->isVisible()) {
        event->ignore();
        return;
    }
    if (stepsThroughList(event))
        followText();
    const bool typing = isTyping(event);
    QComboBox::keyPressEvent(event);
    if (typing)
        completeTypedText();
}

void TComboBox::wheelEvent(QWheelEvent *event)
{
    followText();
    QComboBox::wheelEvent(event);
}

void TComboBox::completeTypedText()
{
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    if (typed.isEmpty() || edit->hasSelectedText() || edit->cursorPosition() != typed.size())
        return;
    const int entry = firstEntryStartingWith(typed);
    if (entry < 0)
        return;

    const QString completed = typed + itemText(entry).mid(typed.size());
    const bool chosen = entry != currentIndex();
    if (chosen)
        setCurrentIndex(entry);
    edit->setText(completed);
    if (chosen)
        Q_EMIT entryChosen(entry);
    // Choosing may have rewritten the text; keep what was typed and select the rest.
    if (edit->text() != completed)
        return;
    edit->setSelection(int(completed.size()), int(typed.size() - completed.size()));
}

int TComboBox::firstEntryStartingWith(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int TComboBox::entryNamedBy(const QString &text) const
{
    const int exact = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : findText(text, Qt::MatchFixedString);
}

// Makes the entry the text names current without touching the text, which Qt
// would otherwise replace with the entry's own.
void TComboBox::followText()
{
    const int entry = entryNamedBy(currentText());
    if (entry == currentIndex())
        return;
    QLineEdit *edit = lineEdit();
    const EditState state = stateOf(edit);
    const QSignalBlocker quietBox(this);
    const QSignalBlocker quietEdit(edit);
    setCurrentIndex(entry);
    restore(edit, state);
}
