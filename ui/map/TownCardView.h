// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TownCard.h"

#include <QTextBrowser>

#include <optional>

// The card of the town the map shows, under the map: plain text to read in
// order, each source a link named by its site that the system's browser opens.
// It keeps its place when there is no card, so that the map never jumps.
class TownCardView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TownCardView(QWidget *parent);

    void showCard(const grodomat::TownCard &card);
    void showNoCard();
    const std::optional<grodomat::TownCard> &card() const { return shown; }

    // Mistakes are marked in this colour where it reads on the card's ground.
    void setMarkColour(const QColor &colour);
    QColor markColour() const;

    // The least height that still shows a few lines, its frame included.
    int leastHeight() const;

protected:
    void changeEvent(QEvent *event) override;
    // Tab goes from source to source; each reached is told to a screen reader,
    // which says nothing of a selection moving in a text it only reads.
    bool focusNextPrevChild(bool next) override;

private:
    void write();

    std::optional<grodomat::TownCard> shown;
    QColor wishedMark = Qt::red;
};
