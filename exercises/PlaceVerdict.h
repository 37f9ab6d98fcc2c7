// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExerciseMap.h"
#include "LocatedTowns.h"

#include <optional>
#include <string>
#include <string_view>

namespace grodomat {

// "Gdzie leży?": a click within this many kilometres of the town, as the
// verdict shows them (whole kilometres), is right.
inline constexpr int RightWithinKm = 25;

// How far and which way the town lies from the click, on the ground.
struct GroundOffset
{
    double kilometres = 0.0; // great-circle distance
    double bearing = 0.0;    // from the click to the town, degrees clockwise from north

    // The distance as shown: whole kilometres, rounded.
    int shownKilometres() const;
    // "na wschód" and the like, from the click to the town.
    std::string_view direction() const;
};

enum class PlaceResult { Right, Close, Wrong };

// The verdict of one answer to "Gdzie leży?".
struct PlaceVerdict
{
    PlaceResult result = PlaceResult::Wrong;
    std::string town;
    std::string townVoivodeship;
    // The voivodeship clicked or chosen; none for a click outside Poland.
    std::optional<std::string> chosenVoivodeship;
    // Only for a click: how far and which way the town lies from it.
    std::optional<GroundOffset> offset;
};

// A click on the map's picture: right within RightWithinKm of the town, close
// elsewhere inside the town's voivodeship, wrong anywhere else.
PlaceVerdict judgeClick(const LocatedTown &town, MapPoint click, const ExerciseMap &map);

// A voivodeship chosen by keyboard: right exactly when it is the town's.
PlaceVerdict judgeChosenVoivodeship(const LocatedTown &town, std::string_view chosen);

// "Dobrze!", "Blisko — to województwo śląskie, ale 31 km dalej" or
// "Źle — Rybnik: województwo śląskie".
std::string verdictText(const PlaceVerdict &verdict);

// "48 km na wschód od Twojego kliknięcia"; under a kilometre "Mniej niż 1 km
// od Twojego kliknięcia".
std::string offsetText(const GroundOffset &offset);

} // namespace grodomat
