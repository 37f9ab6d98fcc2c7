#include "CityFixtures.h"

#include "core/CityFile.h"

#include <QFile>

grodomat::CityTable tableOf(const std::vector<CitySpec> &cities)
{
    grodomat::CityTable table;
    for (const auto &spec : cities) {
        const int n = *table.AddCity();
        table.SetCityName(n, spec.name);
        table.SetCityVoivodeship(n, spec.voivodeship);
        for (const int feature : spec.features)
            table.SetCityFeature(n, feature, true);
    }
    return table;
}

void writeCityFile(const std::filesystem::path &path, const std::vector<CitySpec> &cities)
{
    grodomat::SaveCityFile(tableOf(cities), path);
}

QString qtPath(const std::filesystem::path &path)
{
    return QFile::decodeName(path.string().c_str());
}

std::vector<CitySpec> threeCities()
{
    return {
        {"Katowice", "śląskie", {1, 10, 12}},
        {"Bełchatów", "łódzkie", {2, 10}},
        {"Płock", "mazowieckie", {3, 9, 17}},
    };
}
