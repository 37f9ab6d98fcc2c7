// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleMapData.h"

#include "CityFile.h"
#include "FileBytes.h"

#include <filesystem>

using namespace grodomat;

namespace {

// Each accessor fills a function-local static on its first call, so the files are opened only when
// a test asks for them.
const std::filesystem::path DataFolder = GRODOMAT_DATA_FOLDER;

} // namespace

const ExerciseMap &committedExerciseMap()
{
    static const ExerciseMap map =
        ExerciseMap::read(readBytes(DataFolder / "map/wojewodztwa.txt"),
                          readBytes(DataFolder / "map/odwzorowanie.txt"),
                          readBytes(DataFolder / "map/miasta-wspolrzedne.csv"));
    return map;
}

const CityTable &sampleCityList()
{
    // The lambda lets LoadCityFile fill a local table in place while the shared one stays const.
    static const CityTable list = [] {
        CityTable table;
        LoadCityFile(table, DataFolder / "miasta.gd");
        return table;
    }();
    return list;
}
