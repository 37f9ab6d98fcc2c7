// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace grodomat {

// The nearest of the eight compass directions to a bearing (degrees clockwise
// from north, any value), as a verdict says where a town lies: "na wschód",
// "na północny wschód", ... Each direction covers 45 degrees around it.
std::string_view compassDirection(double bearing);

} // namespace grodomat
