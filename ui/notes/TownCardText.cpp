// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownCardText.h"

#include "City.h"

#include <QCoreApplication>
#include <QStringList>

using namespace grodomat;

namespace townCardText {

namespace {

// Free functions have no class to give a translation context, so it is named here; translations
// are found under this very name.
QString tr(const char *text)
{
    return QCoreApplication::translate("TownCardText", text);
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Takes finished HTML and escapes nothing: callers escape their texts first.
QString paragraph(const QString &html)
{
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

// What stands in place of a note, or the note itself.
QString noteText(const CardFeature &feature)
{
    // Asked before the note, so a feature the town lacks is told as such even when no note exists.
    // The result is plain text, which featureHtml() escapes.
    if (feature.mistake == FeatureMistake::NotHere)
        return tr("Na liście to miasto nie ma tej cechy.");
    if (!feature.note)
        return tr("Brak opisu tej cechy.");
    return fromUtf8(feature.note->text);
}

// The link's address and its visible site name are both escaped, so an ampersand or a quote in an
// address cannot break the markup.
QString linksOf(const FeatureNote &note)
{
    QStringList links;
    for (const std::string &page : note.pages) {
        const QString address = fromUtf8(page);
        links << QStringLiteral("<a href=\"%1\">%2</a>")
                     .arg(address.toHtmlEscaped(), fromUtf8(siteOf(page)).toHtmlEscaped());
    }
    return tr("Źródła: %1").arg(links.join(QStringLiteral(", ")));
}

QString featureHtml(const CardFeature &feature, const QColor &markColour)
{
    QString html = QStringLiteral("<b>%1</b>").arg(captionOf(feature.number).toHtmlEscaped());
    // An empty mark means no mistake, and then the dash and the coloured words are left out
    // together.
    if (const QString mark = markOf(feature.mistake); !mark.isEmpty())
        html += QStringLiteral(" — <b style=\"color:%1\">%2.</b>")
                    .arg(markColour.name(), mark.toHtmlEscaped());
    html += QStringLiteral(" ") + noteText(feature).toHtmlEscaped();
    // A note without pages gets no sources line, which would otherwise end after its colon.
    if (feature.note && !feature.note->pages.empty())
        html += QStringLiteral(" ") + linksOf(*feature.note);
    return paragraph(html);
}

} // namespace

QString markOf(FeatureMistake mistake)
{
    switch (mistake) {
    case FeatureMistake::Missed:
        return tr("Pominięto");
    case FeatureMistake::NotHere:
        return tr("Tego tu nie ma");
    case FeatureMistake::None:
        break;
    }
    return {};
}

// Features are numbered from 1, the captions from 0: feature 1 reads index 0. A number outside the
// list is refused by at() rather than read past the end.
QString captionOf(int feature)
{
    const std::string_view caption = FeatureCaptions.at(std::size_t(feature - 1));
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

QString html(const TownCard &card, const QColor &markColour)
{
    // Both values go into one arg() call, which replaces them in a single pass; with chained calls
    // a "%2" inside a town's name would be replaced too.
    QString text = paragraph(tr("<b>%1</b>, województwo %2")
                                 .arg(fromUtf8(card.town).toHtmlEscaped(),
                                      fromUtf8(card.voivodeship).toHtmlEscaped()));
    text += paragraph(card.known ? fromUtf8(card.description).toHtmlEscaped()
                                 : tr("Program nie ma opisu tego miasta.").toHtmlEscaped());
    // Without features the loop below adds nothing, so a sentence says that the list gives none.
    if (card.features.empty())
        text += paragraph(tr("Lista nie podaje przy tym mieście żadnej cechy.").toHtmlEscaped());
    for (const CardFeature &feature : card.features)
        text += featureHtml(feature, markColour);
    return text;
}

// The same mark, note and sources as in featureHtml(), but as plain text: no caption, no colour,
// and sites named without links.
QString tooltip(const CardFeature &feature)
{
    QString text = noteText(feature);
    if (const QString mark = markOf(feature.mistake); !mark.isEmpty())
        text = mark + QStringLiteral(". ") + text;
    if (feature.note && !feature.note->pages.empty()) {
        QStringList sites;
        for (const std::string &page : feature.note->pages)
            sites << fromUtf8(siteOf(page));
        text += QStringLiteral(" ") + tr("Źródła: %1").arg(sites.join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace townCardText
