// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"

#include <QString>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// A city as a test writes it down: texts in UTF-8, the numbers of its features.
struct TestCity
{
    std::string name;
    std::string voivodeship;
    std::set<int> features;
};

class TForm1;

grodomat::CityTable tableOf(const std::vector<TestCity> &cities);
// Loads the table into the window the way "Wybierz plik" does, from a file
// removed afterwards.
void loadCities(TForm1 &form, const grodomat::CityTable &table);
void writeCityFile(const std::filesystem::path &path, const std::vector<TestCity> &cities);
// A file name in Qt's form and in the file system's own form (UTF-16 on Windows).
QString qtPath(const std::filesystem::path &path);
std::filesystem::path fsPath(const QString &name);

// Three cities with different voivodeships and features.
std::vector<TestCity> threeCities();
