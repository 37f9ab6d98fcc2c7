// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"

// A full table: a thousand cities, each with a name, a voivodeship and one feature.
grodomat::CityTable thousandCities();
