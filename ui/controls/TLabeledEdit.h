// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QLabel;

// A one-line edit with its own caption above it, 3 pixels apart. The caption
// is a sibling of the edit, so both are placed together through setBounds.
class TLabeledEdit : public QLineEdit
{
    Q_OBJECT

public:
    TLabeledEdit(const QString &caption, QWidget *parent);

    QLabel *EditLabel() const { return editLabel; }

    // Places the edit and its caption above it.
    void setBounds(int left, int top, int width, int height);

private:
    static constexpr int LabelSpacing = 3;

    QLabel *editLabel;
};
