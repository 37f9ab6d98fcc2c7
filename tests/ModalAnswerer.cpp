// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

ModalAnswerer::ModalAnswerer(int timeoutMs, int pollIntervalMs)
    : timeoutMs(timeoutMs), pollIntervalMs(pollIntervalMs)
{
    connect(&pollTimer, &QTimer::timeout, this, &ModalAnswerer::poll);
    pollTimer.start(pollIntervalMs);
}

void ModalAnswerer::chooseFile(const QString &name)
{
    queuedFiles.push_back(name);
}

QList<ShownModal> ModalAnswerer::takeShown()
{
    return std::exchange(shown, {});
}

QStringList ModalAnswerer::takeMessages()
{
    QStringList texts;
    for (const auto &modal : takeShown()) {
        if (modal.isMessage)
            texts << modal.text;
    }
    return texts;
}

QStringList ModalAnswerer::takeDialogs()
{
    QStringList names;
    for (const auto &modal : takeShown()) {
        if (!modal.isMessage)
            names << modal.objectName;
    }
    return names;
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal != answered) {
        answered = modal;
        waitedMs = 0;
        answer(modal);
        return;
    }
    // The same modal is still up: it did not take the answer.
    waitedMs += pollIntervalMs;
    if (waitedMs >= timeoutMs) {
        qWarning("ModalAnswerer: %s did not close; rejecting it", modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void ModalAnswerer::answer(QWidget *modal)
{
    // A dialog kept by the window comes up again later: answer it afresh then.
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        connect(
            dialog, &QDialog::finished, this, [this] { answered = nullptr; },
            Qt::SingleShotConnection);
    }
    ShownModal record;
    record.objectName = modal->objectName();
    record.title = modal->windowTitle();
    const QScreen *screen = modal->screen();
    record.offsetFromScreenCentre = modal->geometry().center() - screen->geometry().center();

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        record.isMessage = true;
        record.text = box->text();
        record.icon = box->icon();
        record.buttons = box->standardButtons();
        shown << record;
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        return;
    }
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        record.preselectedFiles = dialog->selectedFiles();
        record.directory = dialog->directory().absolutePath();
        shown << record;
        if (queuedFiles.empty()) {
            dialog->reject();
            return;
        }
        // A file still selected in the lists would win over the typed name. Typing
        // clears it only while the name field has the focus, which depends on timing here.
        for (auto *list : dialog->findChildren<QAbstractItemView *>())
            list->clearSelection();
        // Typed into the name field: Qt does not fill a field that has the focus.
        auto *nameField = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (nameField)
            nameField->setText(queuedFiles.front());
        else
            dialog->selectFile(queuedFiles.front());
        queuedFiles.pop_front();
        // Through QDialog, where accepting is public; the file dialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept();
        return;
    }
    shown << record;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
}

void useTestDialogs()
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStandardPaths::setTestModeEnabled(true);
    // Settings of this test program's own: suites running at once never read
    // each other's, as one switching recording off while another records.
    static const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}
