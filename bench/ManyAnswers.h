// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// Writes a learning record of count answers about the thousand cities of
// thousandCities(), spread over the last year, a third of them wrong.
void writeManyAnswers(const std::filesystem::path &record, int count);
