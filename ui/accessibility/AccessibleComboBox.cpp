// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Presents a QComboBox to accessibility clients with one or two children: the drop-down view, and
// the line edit when the box is editable. child and indexOfChild share these two numbers and must
// stay each other's inverse, within the count that childCount gives. Text, state and actions go to
// the live widget at each call, so a box that turns editable later is described correctly without
// an update here.
constexpr int ListChild = 0;
constexpr int TextChild = 1;

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox *comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox)
{}

QComboBox *AccessibleComboBox::comboBox() const
{
    // The constructor accepts only a QComboBox, which is what makes this unchecked cast valid.
    return static_cast<QComboBox *>(widget());
}

int AccessibleComboBox::childCount() const
{
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface *AccessibleComboBox::child(int index) const
{
    if (index == ListChild)
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    // lineEdit() is null unless the box is editable, so index 1 is answered only then; -1 or 2
    // falls through to null.
    if (index == TextChild && comboBox()->isEditable())
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Matches by the object behind the interface, so the interface pointer itself need not be the
    // one child returned.
    if (child->object() == comboBox()->view())
        return ListChild;
    if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit())
        return TextChild;
    return -1;
}

QAccessibleInterface *AccessibleComboBox::childAt(int x, int y) const
{
    if (!comboBox()->isEditable())
        return nullptr;
    const QLineEdit *edit = comboBox()->lineEdit();
    // x and y are screen coordinates, so the field's rectangle is moved to the screen before the
    // test.
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    return onScreen.contains(x, y) ? child(TextChild) : nullptr;
}

// The box is the focus proxy of its text field, which never has the focus itself.
QAccessibleInterface *AccessibleComboBox::focusChild() const
{
    return comboBox()->isEditable() ? child(TextChild) : nullptr;
}

QString AccessibleComboBox::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return comboBox()->currentText();
    return QAccessibleWidget::text(type);
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
    state.editable = comboBox()->isEditable();
    return state;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString &actionName)
{
    // Both names toggle the list; the view's visibility decides the direction.
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString &) const
{
    return {};
}
