/*
 * A whole-number spin box that swallows printable keys no number needs, emitting keyRejected()
 * instead, and reads its value straight from the text, so it can lie outside the range until the
 * focus leaves.
 */
#include "TSpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent) {}

int TSpinEdit::Value() const
{
    bool isNumber = false;
    const int number = lineEdit()->text().trimmed().toInt(&isNumber);
    // Empty text or a lone sign counts as the minimum.
    return isNumber ? number : minimum();
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint();
    if (typesCharacter && !isAccepted(text.at(0))) {
        event->accept();
        Q_EMIT keyRejected();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    setValue(std::clamp(Value(), minimum(), maximum()));
    QSpinBox::focusOutEvent(event);
}

bool TSpinEdit::isAccepted(QChar typed) const
{
    return (typed >= u'0' && typed <= u'9') || typed == u'+' || typed == u'-' ||
           locale().decimalPoint() == typed;
}
