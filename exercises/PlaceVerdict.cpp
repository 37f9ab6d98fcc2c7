// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceVerdict.h"

#include "CompassDirection.h"

#include <cmath>

namespace grodomat {

// Judges an answer about where a town lies and words the result in Polish. A click is turned into
// latitude and longitude, measured against the town's place and graded by distance first, then by
// voivodeship; a chosen voivodeship is graded by name alone and carries no offset. The text
// functions work only from the finished verdict or offset.
int GroundOffset::shownKilometres() const
{
    return int(std::lround(kilometres));
}

std::string_view GroundOffset::direction() const
{
    return compassDirection(bearing);
}

PlaceVerdict judgeClick(const LocatedTown &town, MapPoint click, const ExerciseMap &map)
{
    const GeoPoint clicked = map.projection().unproject(click);
    // The click comes first in both calls: swapping the arguments would leave the distance alone
    // but turn the direction round.
    const GroundOffset offset{greatCircleKm(clicked, town.place),
                              initialBearing(clicked, town.place)};
    // Starts as Wrong and is only raised below. With rounding, 25.4 km counts as 25 and is right,
    // while 25.5 km counts as 26. A click outside every outline has no voivodeship, which never
    // equals the town's, so it cannot be Close.
    PlaceVerdict verdict{PlaceResult::Wrong, town.name, town.voivodeship, map.voivodeshipAt(click),
                         offset};
    // Judged on the distance as shown, so that "25 km" is never called too far.
    if (offset.shownKilometres() <= RightWithinKm)
        verdict.result = PlaceResult::Right;
    else if (verdict.chosenVoivodeship == town.voivodeship)
        verdict.result = PlaceResult::Close;
    return verdict;
}

PlaceVerdict judgeChosenVoivodeship(const LocatedTown &town, std::string_view chosen)
{
    const PlaceResult result = chosen == town.voivodeship ? PlaceResult::Right : PlaceResult::Wrong;
    return {result, town.name, town.voivodeship, std::string(chosen), std::nullopt};
}

std::string verdictText(const PlaceVerdict &verdict)
{
    switch (verdict.result) {
    case PlaceResult::Right:
        return "Dobrze!";
    case PlaceResult::Close:
        return "Blisko — to województwo " + verdict.townVoivodeship + ", ale " +
               std::to_string(verdict.offset ? verdict.offset->shownKilometres() : 0) + " km dalej";
    case PlaceResult::Wrong:
        break;
    }
    // The voivodeship's name as the box lists it, so that no form of it is declined.
    return "Źle — " + verdict.town + ": województwo " + verdict.townVoivodeship;
}

std::string offsetText(const GroundOffset &offset)
{
    // Tests the unrounded distance, so 0.7 km gets this text although it would round to 1.
    if (offset.kilometres < 1.0)
        return "Mniej niż 1 km od Twojego kliknięcia";
    return std::to_string(offset.shownKilometres()) + " km " + std::string(offset.direction()) +
           " od Twojego kliknięcia";
}

} // namespace grodomat
