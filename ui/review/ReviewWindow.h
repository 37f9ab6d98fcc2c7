// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "HandlerGuard.h"
#include "Review.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class ScheduleKeeper;
class TFrame1;

// "Powtórka": a window of its own beside the main window that asks the towns
// of the list loaded now as the review schedule has them due, the most
// overdue first, then towns never asked, up to a number a day. It shows them
// in the city panel the lesson shows; Enter or "Sprawdź" judges, a wrong
// answer is corrected in red, and the next Enter goes on. Where it opens, its
// key and Esc are the main window's side-window rules.
class ReviewWindow : public QWidget, public grodomat::ReviewView
{
    Q_OBJECT

public:
    // guard runs every slot of the window as the main window runs its handlers.
    ReviewWindow(QWidget *mainWindow, const grodomat::CityTable &cities, ScheduleKeeper *schedule,
                 HandlerGuard guard);
    ~ReviewWindow() override;

    // Shows the window, asking its first town the first time.
    void open();
    // The least size its panel and buttons stay legible at, its frame included.
    static QSize legibleMinimum();
    // A list was loaded: the review starts again over its towns.
    void showList();

    // Those told of every answer the review judges.
    grodomat::JudgedAnswerListeners &listeners() { return review.listeners(); }
    const grodomat::Review &session() const { return review; }
    // What the review asks now: the schedule's due order over the list.
    grodomat::ReviewOrder orderNow() const;
    int newTownsPerDay() const;

    // The panel its towns are asked in.
    TFrame1 *cityPanel() const { return panel; }
    // What a screen reader hears last of a wrong verdict: how to reach its reasons.
    void setDetailsHint(const QString &hint);

    // "Sprawdź" and "Nie wiem".
    void check();
    void giveUp();

    // ReviewView
    void showQuestion(int city, bool neverAsked) override;
    void showPraise() override;
    void showCorrections(const grodomat::Verdict &verdict) override;
    void showRightAnswer(const grodomat::Verdict &verdict) override;
    void showFinished() override;

    static constexpr int MaxNewTownsPerDay = 100;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    bool canAsk() const;
    void start();
    void scheduleChanged();
    void showLeft();
    void goOnFromCorrections();
    // A screen reader hears the text, or what is said in its place.
    void showVerdict(const QString &text, const QColor &color, const QString &said = {});
    void showWrongVerdict(const QString &text);
    void changeNewTownsPerDay(int count);
    void markDefaultButton(const QWidget *focused);

    const grodomat::CityTable &cities;
    ScheduleKeeper *const schedule;
    const HandlerGuard guard;
    grodomat::Review review;
    // Started once the schedule is known and the window shown; again for each list.
    bool started = false;
    bool finished = false;

    TFrame1 *panel;
    QLabel *verdictLabel;
    QLabel *leftLabel;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
    QSpinBox *newTownsBox;
    QTimer *clock;
    QMetaObject::Connection focusWatch;
    QString detailsHint;
};
