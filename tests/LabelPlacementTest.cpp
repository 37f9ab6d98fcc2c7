// SPDX-License-Identifier: GPL-3.0-or-later
// Where the worksheet's map puts its towns' labels: beside each dot, inside the
// map, clear of the labels and dots around it, and the number alone where the
// whole label has no room; for the close towns of the sample list too.
#include "LabelPlacement.h"

#include "ExerciseMap.h"
#include "SampleMapData.h"
#include "Worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

constexpr double DotRadius = 0.8;
constexpr double Gap = DotRadius + 0.4;
const PageBox Area{0.0, 0.0, 100.0, 50.0};

MapLabel labelAt(double x, double y, double width = 12.0)
{
    return {{x, y}, width, 2.0, 2.4};
}

// How far the box lies from the point, 0 when it holds it.
double distance(const PageBox &box, const MapPoint &point)
{
    const double dx = std::max({box.left - point.x, 0.0, point.x - box.right()});
    const double dy = std::max({box.top - point.y, 0.0, point.y - box.bottom()});
    return std::hypot(dx, dy);
}

void expectBesideItsDot(const PlacedLabel &placed, const MapLabel &label)
{
    EXPECT_LE(distance(placed.box, label.dot), Gap + 1e-9);
    EXPECT_GT(distance(placed.box, label.dot), DotRadius);
    EXPECT_DOUBLE_EQ(placed.box.width, placed.numberOnly ? label.numberWidth : label.width);
    EXPECT_DOUBLE_EQ(placed.box.height, label.height);
}

TEST(LabelPlacementTest, eachLabelGoesToTheFirstFreePlaceBesideItsDot)
{
    struct Case
    {
        const char *what;
        std::vector<MapLabel> labels;
        PageBox expected; // of the last label
        bool numberOnly;
    };
    const Case cases[] = {
        {"alone: to the right", {labelAt(50, 25)}, {50 + Gap, 23.8, 12, 2.4}, false},
        {"at the map's right edge: to the left",
         {labelAt(95, 25)},
         {95 - Gap - 12, 23.8, 12, 2.4},
         false},
        {"a neighbour's dot on the right: to the left",
         {labelAt(64, 25), labelAt(58, 25)},
         {58 - Gap - 12, 23.8, 12, 2.4},
         false},
        {"other dots on both sides: above",
         {labelAt(64.5, 25.5), labelAt(51.5, 25.5), labelAt(58, 25)},
         {52, 25 - Gap - 2.4, 12, 2.4},
         false},
        {"in a corner of the map: at the dot's corner",
         {labelAt(99, 1)},
         {99 - Gap * 0.7 - 12, 1 + Gap * 0.7, 12, 2.4},
         false},
        {"a label wider than the map: the number alone",
         {labelAt(50, 25, 120)},
         {50 + Gap, 23.8, 2, 2.4},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlacedLabel> placed = placeMapLabels(c.labels, DotRadius, Area);
        ASSERT_EQ(placed.size(), c.labels.size());
        const PlacedLabel &last = placed.back();
        EXPECT_EQ(last.numberOnly, c.numberOnly);
        EXPECT_NEAR(last.box.left, c.expected.left, 1e-9);
        EXPECT_NEAR(last.box.top, c.expected.top, 1e-9);
        EXPECT_DOUBLE_EQ(last.box.width, c.expected.width);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_FALSE(placed[i].onLeader);
            expectBesideItsDot(placed[i], c.labels[i]);
            EXPECT_TRUE(Area.holds(placed[i].box));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(placed[i].box.grownBy(0.7).overlaps(placed[j].box))
                    << i << " and " << j;
        }
    }
}

TEST(LabelPlacementTest, aLabelCoversNoOtherTownsDot)
{
    // The second town's dot lies where the first one's label would go first.
    const std::vector<MapLabel> labels = {labelAt(30, 25), labelAt(36, 25)};
    const std::vector<PlacedLabel> placed = placeMapLabels(labels, DotRadius, Area);
    const PageBox secondDot{36 - DotRadius, 25 - DotRadius, 2 * DotRadius, 2 * DotRadius};
    EXPECT_FALSE(placed[0].box.overlaps(secondDot));
    EXPECT_FALSE(placed[0].numberOnly);
}

// Nine dots packed closer than a label's height leave the middle one no room
// beside it: its label goes further off, on a leader; in a map too small for
// that, its number alone goes beside its dot.
std::vector<MapLabel> crowdedDots()
{
    std::vector<MapLabel> labels;
    for (const double dx : {-1.0, 0.0, 1.0})
        for (const double dy : {-1.0, 0.0, 1.0})
            if (dx != 0.0 || dy != 0.0)
                labels.push_back(labelAt(50 + dx * 1.8, 25 + dy * 1.8, 6));
    labels.push_back(labelAt(50, 25, 6));
    return labels;
}

TEST(LabelPlacementTest, aLabelWithNoRoomBesideItsDotGoesOnALeader)
{
    const std::vector<MapLabel> labels = crowdedDots();
    const std::vector<PlacedLabel> placed = placeMapLabels(labels, DotRadius, Area);
    const PlacedLabel &middle = placed.back();
    EXPECT_TRUE(middle.onLeader);
    EXPECT_FALSE(middle.numberOnly);
    EXPECT_DOUBLE_EQ(middle.box.width, 6);
    EXPECT_GT(distance(middle.box, labels.back().dot), Gap);
    EXPECT_NEAR(distance(middle.box, labels.back().dot),
                std::hypot(middle.leaderEnd.x - 50, middle.leaderEnd.y - 25), 1e-9);
    for (std::size_t i = 0; i + 1 < placed.size(); ++i)
        EXPECT_FALSE(middle.box.overlaps(placed[i].box)) << i;
}

TEST(LabelPlacementTest, aNumberWithNoFreePlaceStillGoesBesideItsDot)
{
    const PageBox tight{44, 19, 12, 12};
    const std::vector<MapLabel> labels = crowdedDots();
    const std::vector<PlacedLabel> placed = placeMapLabels(labels, DotRadius, tight);
    EXPECT_TRUE(placed.back().numberOnly);
    EXPECT_FALSE(placed.back().onLeader);
    EXPECT_NEAR(placed.back().box.left, 50 + Gap, 1e-9);
}

// The sample list's towns on a map of the worksheet's size, their labels as wide
// as "12. Name" in the key's small bold type.
TEST(LabelPlacementTest, theLabelsOfTheSampleListsClosestTownsDoNotOverlap)
{
    const ExerciseMap &map = committedExerciseMap();
    const Worksheet sheet = makeWorksheet(sampleCityList(), map, TownChoice{}, "miasta.gd", "");
    const double scale = std::min(180.0 / map.outlines().width(), 150.0 / map.outlines().height());
    const PageBox area{0.0, 0.0, 180.0, map.outlines().height() * scale};
    std::vector<MapLabel> labels;
    std::vector<std::string> names;
    for (const WorksheetTown &town : sheet.towns) {
        if (!town.point)
            continue;
        const std::string number = std::to_string(town.number);
        const double width = 1.2 * double(number.size() + 2 + town.name.size());
        const MapPoint dot{town.point->x * scale, town.point->y * scale};
        labels.push_back({dot, width, 1.2 * double(number.size()), 2.4});
        names.push_back(town.name);
    }
    ASSERT_GT(labels.size(), 100u);
    const std::vector<PlacedLabel> placed = placeMapLabels(labels, DotRadius, area);

    // The closest two towns, and every town within 5 mm of either on the map.
    std::size_t first = 0;
    std::size_t second = 1;
    const auto apart = [&](std::size_t a, std::size_t b) {
        return std::hypot(labels[a].dot.x - labels[b].dot.x, labels[a].dot.y - labels[b].dot.y);
    };
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            if (apart(a, b) < apart(first, second))
                std::tie(first, second) = std::tie(a, b);
    ASSERT_LT(apart(first, second), 3.0) << names[first] << ", " << names[second];
    std::vector<std::size_t> around;
    for (std::size_t t = 0; t < labels.size(); ++t)
        if (apart(t, first) < 5.0 || apart(t, second) < 5.0)
            around.push_back(t);
    ASSERT_GE(around.size(), 4u);
    for (const std::size_t a : around) {
        if (!placed[a].onLeader)
            expectBesideItsDot(placed[a], labels[a]);
        EXPECT_TRUE(area.holds(placed[a].box)) << names[a];
        for (const std::size_t b : around) {
            if (a < b) {
                EXPECT_FALSE(placed[a].box.grownBy(0.7).overlaps(placed[b].box))
                    << names[a] << ", " << names[b];
            }
        }
    }
    EXPECT_FALSE(placed[first].box.overlaps(placed[second].box));
}

} // namespace
