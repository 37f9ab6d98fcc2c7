// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFixtures.h"

#include "CityFile.h"
#include "GrodomatUnit1.h"
#include "TemporaryFolder.h"

#include <QFileInfo>

// Turns plain lists of test cities into city tables, city files and a loaded window. Both file
// writers save a whole table to disk; loadCities then has the form open its file, with the path
// converted by qtPath.
grodomat::CityTable tableOf(const std::vector<TestCity> &cities)
{
    grodomat::CityTable table;
    for (const auto &city : cities) {
        // Cities are numbered 1, 2, ... in list order. The list must fit in MaxCities, since a
        // full table gives no number.
        const int n = *table.AddCity();
        table.SetCityName(n, city.name);
        table.SetCityVoivodeship(n, city.voivodeship);
        for (const int feature : city.features)
            table.SetCityFeature(n, feature, true);
    }
    return table;
}

void loadCities(TForm1 &form, const grodomat::CityTable &table)
{
    // Must outlive openCityFile: the folder goes away when the function returns.
    const TemporaryFolder folder;
    const auto path = folder.file("miasta.gd");
    grodomat::SaveCityFile(table, path);
    form.openCityFile(qtPath(path));
}

void writeCityFile(const std::filesystem::path &path, const std::vector<TestCity> &cities)
{
    grodomat::SaveCityFile(tableOf(cities), path);
}

QString qtPath(const std::filesystem::path &path)
{
    return QFileInfo(path).filePath();
}

std::filesystem::path fsPath(const QString &name)
{
    return QFileInfo(name).filesystemFilePath();
}

std::vector<TestCity> threeCities()
{
    return {
        {"Katowice", "śląskie", {1, 10, 12}},
        {"Bełchatów", "łódzkie", {2, 10}},
        {"Płock", "mazowieckie", {3, 9, 17}},
    };
}
