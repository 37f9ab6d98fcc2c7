// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapLabels.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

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

struct Candidate
{
    QString text;
    double pixels;
    double worth;
};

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

std::vector<MapLabels::Placed> MapLabels::placeNames(const std::vector<QPainterPath> &outlines,
                                                     const std::vector<QPointF> &anchors,
                                                     const QStringList &names, const QFont &font,
                                                     double preferredPixels)
{
    const double largest = std::max(MinimumPixels, std::round(preferredPixels));
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const QString &name = names[qsizetype(i)];
        const QStringList forms = formsOf(name);
        std::vector<Candidate> candidates;
        for (int form = 0; form < forms.size(); ++form) {
            for (double pixels = largest; pixels >= MinimumPixels; pixels -= 1.0)
                candidates.push_back(
                    {forms[form], pixels, pixels * formWeight(form, isWhole(forms[form], name))});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate &a, const Candidate &b) { return a.worth > b.worth; });

        const QRectF room = outlines[i].boundingRect();
        const std::vector<QPointF> centres = centresAround(anchors[i], largest / 3);
        // The last resort: the shortest form at the anchor.
        QFont smallest = font;
        smallest.setPixelSize(int(MinimumPixels));
        Placed best{forms.last(), smallest, textRect(forms.last(), smallest)};
        best.rect.moveCenter(anchors[i]);
        bool found = false;
        for (const Candidate &candidate : candidates) {
            QFont sized = font;
            sized.setPixelSize(int(candidate.pixels));
            const QRectF text = textRect(candidate.text, sized);
            // Kept a little off the borders, which are drawn over the edge.
            const QRectF kept = text.adjusted(-2, -1, 2, 1);
            if (kept.width() > room.width() || kept.height() > room.height())
                continue;
            for (const QPointF centre : centres) {
                QRectF tried = kept;
                tried.moveCenter(centre);
                if (outlines[i].contains(tried)) {
                    best = {candidate.text, sized, text};
                    best.rect.moveCenter(centre);
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        placed.push_back(best);
    }
    return placed;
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
