// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// Writes a learning record of count answers about the thousand cities of
// thousandCities(), spread over the last year, a third of them wrong.
void writeManyAnswers(const std::filesystem::path &record, int count);

// The same as a record grown over years of lessons looks: an answer every 315
// seconds, the list's file named at length and each wrong answer with several
// mistakes, so that a million answers take about 195 MB, as a tester's record did.
void writeManyLongAnswers(const std::filesystem::path &record, int count);
