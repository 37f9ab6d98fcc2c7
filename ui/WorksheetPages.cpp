// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetPages.h"

#include "EmbeddedFont.h"
#include "LabelPlacement.h"
#include "LocatedTowns.h"
#include "OutlinePath.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <string>

using namespace grodomat;

namespace {

// Every length here is in millimetres of the A4 page.
constexpr double PageWidth = 210.0;
constexpr double PageHeight = 297.0;
constexpr double Margin = 15.0;
constexpr double ContentWidth = PageWidth - 2 * Margin;
constexpr double HeaderHeight = 24.0;
constexpr double BodyTop = Margin + HeaderHeight;
constexpr double BodyBottom = PageHeight - Margin;

// A town's block on "Arkusz": its name and the line for its voivodeship, then
// the 26 features in three columns of nine; five blocks fill a page, so ten
// towns take two pages and no block is cut at a page's edge.
constexpr double TownLineHeight = 7.0;
constexpr int FeatureColumns = 3;
constexpr int FeatureRows = (FeatureCount + FeatureColumns - 1) / FeatureColumns;
constexpr double FeatureRowHeight = 4.0;
constexpr double BoxSize = 3.0;
constexpr double BlockGap = 3.0;
constexpr double TownBlockHeight = TownLineHeight + FeatureRows * FeatureRowHeight + BlockGap;
constexpr int TownsPerPage = 5;
static_assert(TownsPerPage * TownBlockHeight <= BodyBottom - BodyTop, "five towns fit on a page");

// The numbered list under the map and on the pages after it.
constexpr double ListRowHeight = 5.0;
constexpr int ListColumns = 3;
constexpr double MapBoxHeight = 150.0;
constexpr double DotRadius = 0.8;

// The page's number, in the bottom margin, clear of the body and of the edge a
// printer cannot reach.
constexpr double PageNumberBaseline = PageHeight - Margin / 2.0;

int taskPageCount(std::size_t towns)
{
    return std::max(1, int((towns + TownsPerPage - 1) / TownsPerPage));
}

// How many rows of the numbered list fit below `top`, at least one.
int listRowsBelow(double top)
{
    return std::max(1, int((BodyBottom - top) / ListRowHeight));
}

// How many towns of the numbered list each page holds: the map's page from
// `firstTop` on, then pages of their own.
std::vector<std::size_t> listPageSizes(std::size_t listed, double firstTop)
{
    std::vector<std::size_t> sizes;
    double top = firstTop;
    do {
        const std::size_t fits = std::size_t(listRowsBelow(top) * ListColumns);
        sizes.push_back(std::min(fits, listed));
        listed -= sizes.back();
        top = BodyTop;
    } while (listed > 0);
    return sizes;
}

// The map's picture scaled into its box under the header, centred.
struct MapFrame
{
    explicit MapFrame(const MapOutlines &outlines)
        : scale(std::min(ContentWidth / outlines.width(), MapBoxHeight / outlines.height())),
          width(outlines.width() * scale), height(outlines.height() * scale),
          origin(Margin + (ContentWidth - width) / 2.0, BodyTop)
    {}

    QPointF onPage(const MapPoint &point) const
    {
        return origin + QPointF(point.x * scale, point.y * scale);
    }

    double scale;
    double width;
    double height;
    QPointF origin;
};

int leftOffTheMap(const Worksheet &sheet)
{
    return int(std::count_if(sheet.towns.begin(), sheet.towns.end(),
                             [](const WorksheetTown &town) { return !town.point; }));
}

// Where the numbered list under the map starts.
double listTop(const MapFrame &frame, int leftOut)
{
    return BodyTop + frame.height + 6.0 + (leftOut > 0 ? ListRowHeight : 0.0);
}

int mapPageCount(const Worksheet &sheet, const MapFrame &frame)
{
    const int leftOut = leftOffTheMap(sheet);
    return int(
        listPageSizes(sheet.towns.size() - std::size_t(leftOut), listTop(frame, leftOut)).size());
}

int worksheetPageCount(const Worksheet &sheet, const WorksheetParts &parts, const MapFrame &frame)
{
    const int tasks = taskPageCount(sheet.towns.size());
    const int map = mapPageCount(sheet, frame);
    return (parts.tasks ? tasks : 0) + (parts.map ? map : 0) + (parts.key ? tasks + map : 0);
}

std::string mapResource(const QString &name)
{
    QFile file(QStringLiteral(":/map/") + name);
    // Built into the program: it cannot be missing from a program that runs.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("map data missing from the program: %s", qPrintable(name));
    return file.readAll().toStdString();
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Draws on the device's pages in millimetres: a painter scaled from the
// device's dots, with fonts sized in points of the page whatever the scale.
class SheetPainter
{
public:
    SheetPainter(QPagedPaintDevice &device, const Worksheet &sheet, int pageCount)
        : device(device), sheet(sheet), painter(&device), dotsPerMm(device.logicalDpiX() / 25.4),
          pageCount(pageCount)
    {
        painter.scale(dotsPerMm, dotsPerMm);
        painter.setRenderHint(QPainter::Antialiasing);
    }

    void drawTasks(bool answered);
    void drawMap(const MapOutlines &outlines, bool answered);

private:
    void drawMarks(const MapFrame &frame, bool answered);
    void startPage(const QString &title, bool forThePupil);
    void writePageNumber();
    QFont font(double points, bool bold = false) const;
    void write(double x, double y, const QString &line, const QFont &withFont);
    void drawTown(const WorksheetTown &town, double top, bool answered);
    void drawBox(double x, double y, bool ticked);
    void drawListRow(const WorksheetTown &town, double x, double y, bool answered);

    QPagedPaintDevice &device;
    const Worksheet &sheet;
    QPainter painter;
    double dotsPerMm;
    int pageCount;
    int pageNumber = 0;
};

QFont SheetPainter::font(double points, bool bold) const
{
    QFont sized(embeddedFontFamily());
    sized.setPointSizeF(points);
    sized.setBold(bold);
    sized.setKerning(true);
    // The outlines' own advances at their own width: a hinted font's are fitted
    // to the dots, and Windows' font database gives the face a stretch of its
    // own; either way the same page would differ between systems.
    sized.setHintingPreference(QFont::PreferNoHinting);
    sized.setStretch(QFont::Unstretched);
    return sized;
}

// Text is laid out at its real size in the device's dots, not at a fraction
// of a point scaled up to millimetres: a font engine rounds the advances of so
// small a font to whole dots, which spreads or squeezes the words and differs
// from one system's engine to another's.
void SheetPainter::write(double x, double y, const QString &line, const QFont &withFont)
{
    painter.save();
    painter.translate(x, y);
    painter.scale(1.0 / dotsPerMm, 1.0 / dotsPerMm);
    painter.setFont(withFont);
    painter.drawText(QPointF(0.0, 0.0), line);
    painter.restore();
}

void SheetPainter::startPage(const QString &title, bool forThePupil)
{
    if (pageNumber > 0)
        device.newPage();
    ++pageNumber;
    writePageNumber();
    painter.setPen(QPen(Qt::black, 0.3));
    write(Margin, Margin + 6.0, title, font(15, true));
    write(Margin, Margin + 12.0, text(worksheetSubtitle(sheet)), font(9));
    if (forThePupil) {
        write(Margin, Margin + 19.0, QStringLiteral("Imię i nazwisko:"), font(10));
        painter.drawLine(QPointF(Margin + 30.0, Margin + 19.5),
                         QPointF(Margin + 120.0, Margin + 19.5));
    }
    painter.drawLine(QPointF(Margin, BodyTop - 2.0), QPointF(PageWidth - Margin, BodyTop - 2.0));
}

void SheetPainter::writePageNumber()
{
    painter.setPen(Qt::black);
    const QFont numberFont = font(8);
    const QString number = QStringLiteral("Strona %1 z %2").arg(pageNumber).arg(pageCount);
    const double width = QFontMetricsF(numberFont, &device).horizontalAdvance(number) / dotsPerMm;
    write((PageWidth - width) / 2.0, PageNumberBaseline, number, numberFont);
}

void SheetPainter::drawBox(double x, double y, bool ticked)
{
    painter.setPen(QPen(Qt::black, 0.25));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(x, y, BoxSize, BoxSize));
    if (ticked) {
        // A tick as lines, so that the key needs no symbol font.
        painter.setPen(QPen(Qt::black, 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{x + 0.5, y + 1.6}, {x + 1.3, y + 2.5}, {x + 2.7, y + 0.4}};
        painter.drawPolyline(tick, 3);
    }
}

void SheetPainter::drawTown(const WorksheetTown &town, double top, bool answered)
{
    painter.setPen(Qt::black);
    const double baseline = top + 5.0;
    write(Margin, baseline, QStringLiteral("%1. %2").arg(town.number).arg(text(town.name)),
          font(11, true));
    const double lineStart = Margin + 95.0;
    write(lineStart, baseline, QStringLiteral("Województwo:"), font(9));
    const double answerStart = lineStart + 22.0;
    if (answered)
        write(answerStart + 1.0, baseline - 0.3, text(town.voivodeship), font(10, true));
    painter.setPen(QPen(Qt::black, 0.2, Qt::DotLine));
    painter.drawLine(QPointF(answerStart, baseline + 0.8),
                     QPointF(PageWidth - Margin, baseline + 0.8));

    const QFont captionFont = font(8);
    const double columnWidth = ContentWidth / FeatureColumns;
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        const int column = (feature - 1) / FeatureRows;
        const int row = (feature - 1) % FeatureRows;
        const double x = Margin + column * columnWidth;
        const double y = top + TownLineHeight + row * FeatureRowHeight;
        drawBox(x, y, answered && town.hasFeature(feature));
        painter.setPen(Qt::black);
        write(x + BoxSize + 1.5, y + BoxSize - 0.3,
              text(std::string(FeatureCaptions[std::size_t(feature - 1)])), captionFont);
    }
}

void SheetPainter::drawTasks(bool answered)
{
    const QString title = answered ? QStringLiteral("Klucz odpowiedzi: miasta i ich cechy")
                                   : QStringLiteral("Arkusz: województwo i cechy miast");
    for (std::size_t i = 0; i < sheet.towns.size(); ++i) {
        if (i % TownsPerPage == 0)
            startPage(title, !answered);
        drawTown(sheet.towns[i], BodyTop + double(i % TownsPerPage) * TownBlockHeight, answered);
    }
    if (sheet.towns.empty())
        startPage(title, !answered);
}

void SheetPainter::drawListRow(const WorksheetTown &town, double x, double y, bool answered)
{
    painter.setPen(Qt::black);
    const QFont rowFont = font(9);
    const QString number = QStringLiteral("%1.").arg(town.number);
    write(x, y, number, rowFont);
    const double start = x + 9.0;
    if (answered) {
        write(start, y, text(town.name), rowFont);
    } else {
        painter.setPen(QPen(Qt::black, 0.2, Qt::DotLine));
        painter.drawLine(QPointF(start, y + 0.5),
                         QPointF(x + ContentWidth / ListColumns - 3.0, y + 0.5));
    }
}

// The towns' dots, each numbered, on the key with its name, the labels placed
// clear of each other; a name with no room beside its dot is drawn further off
// with a line to it, or left to the list below.
void SheetPainter::drawMarks(const MapFrame &frame, bool answered)
{
    const QFont markFont = font(answered ? 6 : 7, answered);
    const QFontMetricsF metrics(markFont, &device);
    std::vector<const WorksheetTown *> onMap;
    std::vector<MapLabel> labels;
    for (const WorksheetTown &town : sheet.towns) {
        if (!town.point)
            continue;
        const QPointF dot = frame.onPage(*town.point);
        const QString number = QString::number(town.number);
        const QString whole =
            answered ? QStringLiteral("%1. %2").arg(number, text(town.name)) : number;
        onMap.push_back(&town);
        labels.push_back({{dot.x(), dot.y()},
                          metrics.horizontalAdvance(whole) / dotsPerMm,
                          metrics.horizontalAdvance(number) / dotsPerMm,
                          (metrics.ascent() + metrics.descent()) / dotsPerMm});
    }
    const PageBox area{Margin, BodyTop, ContentWidth, frame.height};
    const std::vector<PlacedLabel> placed = placeMapLabels(labels, DotRadius, area);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QPointF dot(labels[i].dot.x, labels[i].dot.y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(dot, DotRadius, DotRadius);
        const PlacedLabel &label = placed[i];
        if (label.onLeader) {
            painter.setPen(QPen(Qt::black, 0.15));
            painter.drawLine(dot, QPointF(label.leaderEnd.x, label.leaderEnd.y));
        }
        painter.setPen(Qt::black);
        const WorksheetTown &town = *onMap[i];
        const QString mark = answered && !label.numberOnly
                                 ? QStringLiteral("%1. %2").arg(town.number).arg(text(town.name))
                                 : QString::number(town.number);
        write(label.box.left, label.box.top + metrics.ascent() / dotsPerMm, mark, markFont);
    }
}

void SheetPainter::drawMap(const MapOutlines &outlines, bool answered)
{
    const QString title = answered ? QStringLiteral("Klucz odpowiedzi: mapa")
                                   : QStringLiteral("Mapa: wpisz nazwę miasta przy jego numerze");
    startPage(title, !answered);

    const MapFrame frame(outlines);
    painter.save();
    painter.translate(frame.origin);
    painter.scale(frame.scale, frame.scale);
    painter.setPen(QPen(Qt::black, 0.3 / frame.scale));
    painter.setBrush(QColor(245, 245, 245));
    for (const VoivodeshipOutline &outline : outlines.voivodeships())
        painter.drawPath(outlinePath(outline));
    painter.restore();

    drawMarks(frame, answered);
    const int leftOut = leftOffTheMap(sheet);
    if (leftOut > 0) {
        painter.setPen(Qt::black);
        write(Margin, BodyTop + frame.height + 6.0, text(leftOutText(leftOut)), font(8));
    }

    // The numbered list of the towns on the map, in columns, going on on pages
    // of its own when the page under the map is full.
    std::vector<const WorksheetTown *> listed;
    for (const WorksheetTown &town : sheet.towns)
        if (town.point)
            listed.push_back(&town);
    double top = listTop(frame, leftOut);
    std::size_t next = 0;
    bool firstPage = true;
    for (const std::size_t onPage : listPageSizes(listed.size(), top)) {
        if (!firstPage) {
            startPage(title, !answered);
            top = BodyTop;
        }
        firstPage = false;
        // Columns as even as the page allows, so that a short list does not
        // fill the first column and leave the others nearly empty.
        const int rows = std::max(1, std::min(listRowsBelow(top),
                                              int((onPage + ListColumns - 1) / ListColumns)));
        for (std::size_t i = 0; i < onPage; ++i, ++next)
            drawListRow(*listed[next], Margin + double(int(i) / rows) * ContentWidth / ListColumns,
                        top + ListRowHeight * (int(i) % rows + 1) - 1.0, answered);
    }
}

} // namespace

ExerciseMap builtInWorksheetMap()
{
    return ExerciseMap::read(mapResource(QStringLiteral("wojewodztwa.txt")),
                             mapResource(QStringLiteral("odwzorowanie.txt")),
                             mapResource(QStringLiteral("miasta-wspolrzedne.csv")));
}

void paintWorksheet(QPagedPaintDevice &device, const Worksheet &sheet, const WorksheetParts &parts,
                    const MapOutlines &outlines)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    SheetPainter painter(device, sheet, worksheetPageCount(sheet, parts, MapFrame(outlines)));
    if (parts.tasks)
        painter.drawTasks(false);
    if (parts.map)
        painter.drawMap(outlines, false);
    if (parts.key) {
        painter.drawTasks(true);
        painter.drawMap(outlines, true);
    }
}

QByteArray worksheetPdf(const Worksheet &sheet, const WorksheetParts &parts,
                        const MapOutlines &outlines)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Grodomat"));
        writer.setTitle(QStringLiteral("Arkusz: %1").arg(text(sheet.listName)));
        writer.setResolution(1200);
        paintWorksheet(writer, sheet, parts, outlines);
    }
    return bytes;
}
