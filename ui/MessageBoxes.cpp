#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box is centred on the screen rather than on the window.
    QMessageBox box(icon, applicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

QString applicationTitle(const QString &programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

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
