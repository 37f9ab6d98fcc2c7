// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

// A spin box for a whole number. Only digits, signs and the decimal separator
// may be typed; any other character is refused with keyRejected. Leaving the
// box or pressing Enter in it brings a number outside the range back to the
// nearest bound, and a box without a number to the minimum. The wheel steps
// the value only while the box has the focus.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent);

    // The whole number in the box's text, or the minimum when it holds none.
    int Value() const;

Q_SIGNALS:
    void keyRejected();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isAccepted(QChar typed) const;
    void bringIntoRange();
};
