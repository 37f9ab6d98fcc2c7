#include "TComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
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

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isTyping(const QKeyEvent *event)
{
    const auto commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & commandModifiers);
}

} // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's completer keeps the typed case but does not choose the entry it lands on.
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, &TComboBox::entryChosen);
}

void TComboBox::setItemHeight(int height)
{
    setItemDelegate(new FixedRowDelegate(height, this));
}

void TComboBox::showPopup()
{
    Q_EMIT dropDown();
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    // Qt would match the text to an entry ignoring case; Enter belongs to the window.
    if (isEnter(event) && !view()->isVisible()) {
        event->ignore();
        return;
    }
    const bool typing = isTyping(event);
    QComboBox::keyPressEvent(event);
    if (typing)
        completeTypedText();
}

void TComboBox::wheelEvent(QWheelEvent *event)
{
    // Scrolling past a box must not change a city's voivodeship unnoticed.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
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
