// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "ExerciseMap.h"

// The project's own data, as the suites of the map exercises and the worksheets
// read it: each read once a test program.
const grodomat::ExerciseMap &committedExerciseMap(); // data/map/
const grodomat::CityTable &sampleCityList();         // data/miasta.gd
