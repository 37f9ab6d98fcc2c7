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

grodomat::CityTable tableOf(const std::vector<TestCity> &cities);
void writeCityFile(const std::filesystem::path &path, const std::vector<TestCity> &cities);
// A file name in Qt's form and in the file system's own form (UTF-16 on Windows).
QString qtPath(const std::filesystem::path &path);
std::filesystem::path fsPath(const QString &name);

// Three cities with different voivodeships and features.
std::vector<TestCity> threeCities();
