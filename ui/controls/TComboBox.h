// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A drop-down combo box with an editable text field. Typing completes the text
// from the list: the first entry that starts with the typed text, ignoring
// case, supplies the rest, which is appended and left selected, while the
// typed characters stay as typed. A completion that lands on an entry other
// than the current one counts as choosing it. Enter is left to the window.
//
// As in a Windows box, the current entry follows the text: Up, Down, the wheel
// and the dropped-down list step from the entry the text names, or from before
// the first entry when it names none. The wheel does nothing unless the box
// already has the focus: turning it over the box neither focuses nor changes it.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent);

    // The height of one row of the dropped-down list.
    void setItemHeight(int height);

    // Shows text, as code does: nothing is chosen, and the current entry follows.
    void setText(const QString &text);
    // Replaces the list, leaving the text with its cursor and selection as they were.
    void replaceEntries(const QStringList &entries);

    void showPopup() override;

Q_SIGNALS:
    // The list is about to drop down.
    void dropDown();
    // An entry was chosen from the list, by the keyboard or by completion.
    void entryChosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void completeTypedText();
    int firstEntryStartingWith(const QString &text) const;
    int entryNamedBy(const QString &text) const;
    void followText();
};
