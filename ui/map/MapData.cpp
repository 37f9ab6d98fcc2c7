// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapData.h"

#include <QFile>

#include <string>
#include <utility>

using namespace grodomat;

namespace {

// Returns the file's bytes unchanged, as no text mode is asked for. A file that can't be opened
// ends the program through qFatal, not through an exception.
std::string resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/map/") + name);
    // Built into the program: it cannot be missing from a program that runs.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("map data missing from the program: %s", qPrintable(name));
    return file.readAll().toStdString();
}

} // namespace

MapData::MapData(MapOutlines outlines, MapProjection projection, std::vector<TownCoordinates> towns)
    : mapOutlines(std::move(outlines)), projection(projection), towns(std::move(towns))
{
}

MapData MapData::load()
{
    return MapData(MapOutlines::read(resourceText(QStringLiteral("wojewodztwa.txt"))),
                   MapProjection::read(resourceText(QStringLiteral("odwzorowanie.txt"))),
                   TownCoordinates::read(resourceText(QStringLiteral("miasta-wspolrzedne.csv"))));
}

// Goes through the towns in file order and projects the first match, so of two towns with one name
// the earlier wins. Names are compared byte by byte: another case or spelling finds nothing and
// gives nullopt.
std::optional<MapPoint> MapData::townPoint(std::string_view name) const
{
    for (const TownCoordinates &town : towns) {
        if (town.name == name)
            return projection.project(town.latitude, town.longitude);
    }
    return std::nullopt;
}
