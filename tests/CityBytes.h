// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CityTable.h"

#include <functional>
#include <string>

// Records and tables as bytes, for tests that check that nothing else changed.

bool sameBytes(const grodomat::TCity &a, const grodomat::TCity &b);

// A record whose bytes after each text are not zero, as a real table has them.
grodomat::TCity dirtyCity(int seed, const std::string &name, const std::string &voivodeship);

// The record as a load from text makes it: zeros after each text.
grodomat::TCity withZeroTails(grodomat::TCity city);

// The cities of the table as a city file holds them.
std::string recordBytes(const grodomat::CityTable &table);

// Every slot of the table, the ones above the count too, and the count.
std::string slotBytes(const grodomat::CityTable &table);

// The code of the InOutError that fileWork throws, or 0 when it throws none.
int inOutErrorCode(const std::function<void()> &fileWork);
