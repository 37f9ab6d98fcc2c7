// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLabeledEdit.h"

#include <QLabel>

// Pairs an edit with a caption label under the same parent, linked as its buddy.
TLabeledEdit::TLabeledEdit(const QString &caption, QWidget *parent)
    : QLineEdit(parent), editLabel(new QLabel(caption, parent))
{
    editLabel->setBuddy(this);
}

void TLabeledEdit::setBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    // The label's height must be final before the move: top 50 and height 15 give y 32.
    editLabel->adjustSize();
    editLabel->move(left, top - LabelSpacing - editLabel->height());
}
