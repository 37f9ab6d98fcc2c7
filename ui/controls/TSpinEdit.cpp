// SPDX-License-Identifier: GPL-3.0-or-later
#include "TSpinEdit.h"

#include "EnterKey.h"
#include "WheelNeedsFocus.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    // Scrolling past the box must not change the intensity unnoticed.
    new WheelNeedsFocus(this);
}

int TSpinEdit::Value() const
{
    bool isNumber = false;
    const int number = lineEdit()->text().trimmed().toInt(&isNumber);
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
    // Enter goes on to the window, which reads the value: the same one leaving would give.
    if (isEnterKey(event))
        bringIntoRange();
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    bringIntoRange();
    QSpinBox::focusOutEvent(event);
}

void TSpinEdit::bringIntoRange()
{
    // Rewrites the text even when the value stays, so that the box shows what is read.
    setValue(std::clamp(Value(), minimum(), maximum()));
}

bool TSpinEdit::isAccepted(QChar typed) const
{
    return (typed >= u'0' && typed <= u'9') || typed == u'+' || typed == u'-' ||
           locale().decimalPoint() == typed;
}
