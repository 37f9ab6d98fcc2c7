// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include "Application.h"

#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box is centred on the screen rather than on the window.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

QString withFullStop(const QString &text)
{
    return text.endsWith(u'.') ? text : text + u'.';
}

void showPlainMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorMessage(const QString &text)
{
    showBox(QMessageBox::Critical, withFullStop(text));
}
