// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlFactory.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

// Makes labels and buttons that belong to the parent passed in, which deletes them. A
// right-aligned label keeps its first width as its minimum, and setTextKeepingRightEdge later
// relies on that. createToldLine sets no position or size, which is left to the caller.
QLabel *createLabel(const QString &name, const QString &text, const QRect &bounds, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    return label;
}

QLabel *createRightAlignedLabel(const QString &name, const QString &text, const QRect &bounds,
                                QWidget *parent)
{
    QLabel *label = createLabel(name, text, bounds, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setMinimumWidth(bounds.width());
    return label;
}

void setTextKeepingRightEdge(QLabel *label, const QString &text, int rightEdge)
{
    label->setText(text);
    // With a minimum of 60 and rightEdge 160, a text needing 80 starts at x 80, and one needing 40
    // keeps the width 60 and starts at 100.
    const int width = std::max(label->minimumWidth(), label->sizeHint().width());
    label->setGeometry(rightEdge - width, label->y(), width, label->height());
}

QPushButton *createButton(const QString &name, const QString &text, const QRect &bounds,
                          QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    // A focused button takes Enter itself; outside a dialog Qt needs this to do so.
    button->setAutoDefault(true);
    return button;
}

QLabel *createToldLine(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Must follow the interaction flags, as setting those changes the label's focus policy to one
    // that Tab passes by.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}
