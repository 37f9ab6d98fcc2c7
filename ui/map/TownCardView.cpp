// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownCardView.h"

#include "Announcer.h"
#include "ColourContrast.h"
#include "TownCardText.h"

#include <QEvent>

namespace {

constexpr int LeastLines = 3;

} // namespace

TownCardView::TownCardView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName("TownCard");
    setAccessibleName(tr("Karta miasta"));
    setPlaceholderText(tr("Tu pojawi się karta miasta."));
    // The pages open in the system's browser, never in the card.
    setOpenExternalLinks(true);
    // A caret to read it by line and word, and Tab through its links.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    setMinimumHeight(leastHeight());
}

void TownCardView::showCard(const grodomat::TownCard &card)
{
    // Told again on every change on "Edycja": the reader's place is kept while
    // the card stays the same.
    if (shown == card)
        return;
    shown = card;
    write();
}

void TownCardView::showNoCard()
{
    if (!shown)
        return;
    shown.reset();
    clear();
}

void TownCardView::setMarkColour(const QColor &colour)
{
    wishedMark = colour;
    write();
}

QColor TownCardView::markColour() const
{
    return colourContrast::readableOn(palette().color(QPalette::Base), wishedMark);
}

int TownCardView::leastHeight() const
{
    const int margins = int(2 * document()->documentMargin()) + 2 * frameWidth();
    return LeastLines * fontMetrics().lineSpacing() + margins;
}

void TownCardView::changeEvent(QEvent *event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        write();
    else if (event->type() == QEvent::FontChange)
        setMinimumHeight(leastHeight());
}

bool TownCardView::focusNextPrevChild(bool next)
{
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    const QTextCursor reached = textCursor();
    if (moved && hasFocus() && reached.hasSelection() && reached.charFormat().isAnchor())
        Announcer::announce(this, tr("Źródło: %1").arg(reached.selectedText()));
    return moved;
}

void TownCardView::write()
{
    if (shown)
        setHtml(townCardText::html(*shown, markColour()));
}
