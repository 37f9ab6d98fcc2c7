// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TownCard.h"

#include <QColor>
#include <QString>

// A town's card in the pupil's words: as the card's rich text, with each page a
// link named by its site, and a feature alone as a tooltip's plain text.
namespace townCardText {

// "Pominięto", "Tego tu nie ma", or nothing for a feature answered right.
QString markOf(grodomat::FeatureMistake mistake);

// The whole card: the town and its voivodeship, the line on the town, then each
// feature with its mark, its note and its pages. Marks are written in
// markColour as well as in words.
QString html(const grodomat::TownCard &card, const QColor &markColour);

// One feature: its note and its pages' sites, or why it has none.
QString tooltip(const grodomat::CardFeature &feature);

// The feature's caption, "miedź" for 5.
QString captionOf(int feature);

} // namespace townCardText
