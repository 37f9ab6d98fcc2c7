// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;
class QPushButton;
class QTabWidget;
class QWidget;

// How the keyboard and the focus move through a window of pages, as on Windows:
// - Enter that no control takes presses the window's default button while its
//   page is shown, and the button is drawn as the default whenever Enter would
//   press it;
// - Ctrl+Tab and Ctrl+PgDown turn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp
//   to the previous one, wherever the focus is in the window;
// - when the page that held the focus is turned away, the focus goes to the page
//   tabs, not to a field of the page shown, where the next key would change it.
class KeyboardRules : public QObject
{
    Q_OBJECT

public:
    // Owned by the window. Made once its pages are all in place.
    KeyboardRules(QWidget *window, QTabWidget *pages, QPushButton *defaultButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPageShortcuts();
    void turnPage(int step);
    bool pressDefaultButton(const QKeyEvent *event);
    void markDefaultButton(const QWidget *focused);
    void notePageHidden(const QWidget *page);
    void keepFocusOffTheShownPage();

    QWidget *const window;
    QTabWidget *const pages;
    QPushButton *const defaultButton;
    // The page just hidden held the focus, which Qt hands to the page shown.
    bool focusWasOnHiddenPage = false;
};
