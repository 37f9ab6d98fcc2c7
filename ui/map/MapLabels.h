// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Where the map's texts go. Each voivodeship's name lies inside its own outline,
// as large as fits there, broken at its hyphen or shortened only when nothing
// longer fits; a town's name lies beside its dot where it covers no name.
class MapLabels
{
public:
    struct Placed
    {
        QString text; // may hold a line break after a hyphen
        QFont font;
        QRectF rect; // in the view's pixels, the text's lines and nothing more
    };

    // No name is written smaller than this, however small the map.
    static constexpr double MinimumPixels = 9.0;
    // The halo around a town's name, and the room kept between texts and borders.
    static constexpr double HaloWidth = 3.0;

    // outlines and anchors in the view's pixels: each name as near its anchor as fits.
    static std::vector<Placed> placeNames(const std::vector<QPainterPath> &outlines,
                                          const std::vector<QPointF> &anchors,
                                          const QStringList &names, const QFont &font,
                                          double preferredPixels);

    // The town's name, its halo included, beside the dot and inside bounds.
    static QRectF placeTownName(const QString &town, const QFont &font, QPointF dot,
                                double dotRadius, const std::vector<Placed> &names,
                                const QRectF &bounds);

    // The ways a voivodeship's name may be written, best first.
    static QStringList formsOf(const QString &name);

private:
    static Placed placeName(const QPainterPath &outline, QPointF anchor, const QString &name,
                            const QFont &font, int largest);
};
