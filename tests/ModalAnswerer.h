// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>

// Every window suite calls this first: Qt's own dialogs, which the answerer
// below can fill in on any desktop, and their history kept out of the user's
// settings.
void useTestDialogs();

// What a modal message box or file dialog showed when it came up.
struct ShownModal
{
    QString objectName; // of a file dialog
    QString title;
    QString text; // of a message box
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QPoint offsetFromScreenCentre;
    QStringList preselectedFiles; // of a file dialog
    QString directory;            // of a file dialog
    bool isMessage = false;
};

// Answers every modal box and dialog the program brings up, so that no test
// waits for a person: message boxes are closed with "OK", file dialogs accept
// the names queued with chooseFile and are cancelled when none is queued. A
// modal that does not close within the timeout is rejected by force.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    // Looks for a modal every pollIntervalMs, each one of which a test waits.
    explicit ModalAnswerer(int timeoutMs = 5000, int pollIntervalMs = 10);

    // The next file dialog accepts this name, exactly as if it were typed.
    void chooseFile(const QString &name);

    QList<ShownModal> takeShown();
    // The texts of the message boxes shown since the last call.
    QStringList takeMessages();
    // The object names of the file dialogs shown since the last call.
    QStringList takeDialogs();

private:
    void poll();
    void answer(QWidget *modal);

    QTimer pollTimer;
    int timeoutMs;
    int pollIntervalMs;
    int waitedMs = 0;
    QPointer<QWidget> answered;
    std::deque<QString> queuedFiles;
    QList<ShownModal> shown;
};
