// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapLabels.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Shortened names as a teacher writes them on the board, longest first; a name
// not listed is only broken at its hyphen.
const QHash<QString, QStringList> &shortNames()
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("dolnośląskie"), {QStringLiteral("dolnośl.")}},
        {QStringLiteral("kujawsko-pomorskie"),
         {QStringLiteral("kujawsko-\npom."), QStringLiteral("kujawsko-pom."),
          QStringLiteral("kuj.-pom.")}},
        {QStringLiteral("lubelskie"), {QStringLiteral("lubel.")}},
        {QStringLiteral("lubuskie"), {QStringLiteral("lubus.")}},
        {QStringLiteral("łódzkie"), {QStringLiteral("łódz.")}},
        {QStringLiteral("małopolskie"), {QStringLiteral("małopol.")}},
        {QStringLiteral("mazowieckie"), {QStringLiteral("mazow.")}},
        {QStringLiteral("opolskie"), {QStringLiteral("opol.")}},
        {QStringLiteral("podkarpackie"), {QStringLiteral("podkarp.")}},
        {QStringLiteral("podlaskie"), {QStringLiteral("podl.")}},
        {QStringLiteral("pomorskie"), {QStringLiteral("pomor.")}},
        {QStringLiteral("śląskie"), {QStringLiteral("śl.")}},
        {QStringLiteral("świętokrzyskie"), {QStringLiteral("świętokrz.")}},
        {QStringLiteral("warmińsko-mazurskie"),
         {QStringLiteral("warmińsko-\nmaz."), QStringLiteral("warm.-maz.")}},
        {QStringLiteral("wielkopolskie"), {QStringLiteral("wielkopol.")}},
        {QStringLiteral("zachodniopomorskie"),
         {QStringLiteral("zachodnio-\npomorskie"), QStringLiteral("zachodniopom.")}},
    };
    return table;
}

// Whether a form is the whole name, broken across lines or not.
bool isWhole(const QString &form, const QString &name)
{
    return QString(form).remove(u'\n').remove(u'-') == QString(name).remove(u'-');
}

// How much a form is worth beside its size: the whole name beats a somewhat
// larger shortened one, and one line beats two.
double formWeight(int form, bool whole)
{
    return whole ? 1.0 - 0.03 * form : 0.7 - 0.05 * form;
}

QRectF textRect(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).boundingRect(QRectF(), Qt::AlignCenter, text);
}

// Centres around the anchor, nearest first, a few pixels apart.
std::vector<QPointF> centresAround(QPointF anchor, double step)
{
    std::vector<QPointF> centres;
    constexpr int Reach = 4;
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx)
            centres.push_back(anchor + QPointF(dx * step, dy * step));
    }
    std::stable_sort(centres.begin(), centres.end(), [anchor](QPointF a, QPointF b) {
        return QLineF(anchor, a).length() < QLineF(anchor, b).length();
    });
    return centres;
}

// A way of writing a name at a size, and how much it is worth.
struct Candidate
{
    QString text;
    int pixels;
    double worth;
};

// Every form of the name at every size, the best first.
std::vector<Candidate> candidatesFor(const QString &name, const QStringList &forms, int largest)
{
    std::vector<Candidate> candidates;
    for (int form = 0; form < forms.size(); ++form) {
        const double weight = formWeight(form, isWhole(forms[form], name));
        for (int pixels = largest; pixels >= int(MapLabels::MinimumPixels); --pixels)
            candidates.push_back({forms[form], pixels, pixels * weight});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.worth > b.worth; });
    return candidates;
}

// Where the text's rect lies wholly inside the outline, a little off its border
// (drawn over the edge), nearest the centres' first; nothing where it cannot.
std::optional<QRectF> fitInside(const QPainterPath &outline, QRectF text,
                                const std::vector<QPointF> &centres)
{
    const QRectF room = outline.boundingRect();
    QRectF kept = text.adjusted(-2, -1, 2, 1);
    if (kept.width() > room.width() || kept.height() > room.height())
        return std::nullopt;
    for (const QPointF centre : centres) {
        kept.moveCenter(centre);
        if (outline.contains(kept)) {
            text.moveCenter(centre);
            return text;
        }
    }
    return std::nullopt;
}

} // namespace

QStringList MapLabels::formsOf(const QString &name)
{
    QStringList forms{name};
    const qsizetype hyphen = name.indexOf(u'-');
    if (hyphen > 0)
        forms.append(QString(name).insert(hyphen + 1, u'\n'));
    forms.append(shortNames().value(name));
    return forms;
}

// Each name inside its own outline: as the outlines do not overlap, neither do the names.
std::vector<MapLabels::Placed> MapLabels::placeNames(const std::vector<QPainterPath> &outlines,
                                                     const std::vector<QPointF> &anchors,
                                                     const QStringList &names, const QFont &font,
                                                     double preferredPixels)
{
    const int largest = int(std::max(MinimumPixels, std::round(preferredPixels)));
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < outlines.size(); ++i)
        placed.push_back(placeName(outlines[i], anchors[i], names[qsizetype(i)], font, largest));
    return placed;
}

MapLabels::Placed MapLabels::placeName(const QPainterPath &outline, QPointF anchor,
                                       const QString &name, const QFont &font, int largest)
{
    const QStringList forms = formsOf(name);
    const std::vector<QPointF> centres = centresAround(anchor, largest / 3.0);
    for (const Candidate &candidate : candidatesFor(name, forms, largest)) {
        QFont sized = font;
        sized.setPixelSize(candidate.pixels);
        if (const auto rect = fitInside(outline, textRect(candidate.text, sized), centres))
            return {candidate.text, sized, *rect};
    }
    // The last resort: the shortest form, smallest, at the anchor.
    QFont smallest = font;
    smallest.setPixelSize(int(MinimumPixels));
    QRectF rect = textRect(forms.last(), smallest);
    rect.moveCenter(anchor);
    return {forms.last(), smallest, rect};
}

QRectF MapLabels::placeTownName(const QString &town, const QFont &font, QPointF dot,
                                double dotRadius, const std::vector<Placed> &names,
                                const QRectF &bounds)
{
    const QFontMetricsF metrics(font);
    const double halo = HaloWidth / 2 + 1;
    const QSizeF size(metrics.horizontalAdvance(town) + 2 * halo, metrics.height() + 2 * halo);
    const auto covers = [&names](const QRectF &rect) {
        return std::any_of(names.begin(), names.end(),
                           [&rect](const Placed &name) { return name.rect.intersects(rect); });
    };
    // Right of the dot first, as maps write towns, then left, above, below and
    // aslant, then the same further out.
    QRectF fallback;
    for (const double gap : {2.0, 8.0, 16.0, 28.0}) {
        const double away = dotRadius + gap;
        const QPointF offsets[] = {
            {away, -size.height() / 2},
            {-away - size.width(), -size.height() / 2},
            {-size.width() / 2, -away - size.height()},
            {-size.width() / 2, away},
            {away * 0.7, -away * 0.7 - size.height()},
            {away * 0.7, away * 0.7},
            {-away * 0.7 - size.width(), -away * 0.7 - size.height()},
            {-away * 0.7 - size.width(), away * 0.7},
        };
        for (const QPointF offset : offsets) {
            const QRectF rect(dot + offset, size);
            if (!bounds.contains(rect))
                continue;
            if (fallback.isNull())
                fallback = rect;
            if (!covers(rect))
                return rect;
        }
    }
    if (fallback.isNull())
        fallback = QRectF(dot + QPointF(dotRadius + 2, -size.height() / 2), size);
    return fallback;
}
