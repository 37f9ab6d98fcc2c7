// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace grodomat {

// Milliseconds since midnight, UTC: the seed of every draw.
using SeedClock = std::function<std::uint32_t()>;
std::uint32_t utcMillisecondsOfDay();

// What is asked next: one of the cities 1..count that remain. Called only when
// one remains.
class QuestionDraw
{
public:
    using Remaining = std::function<bool(int city)>;

    virtual ~QuestionDraw() = default;
    virtual int next(int count, const Remaining &remaining) = 0;
};

// The lesson's draw: seeded afresh from the clock at every draw, uniform over
// all cities, drawn again until one that remains comes up; the city just
// asked may well come again.
class RandomDraw final : public QuestionDraw
{
public:
    explicit RandomDraw(SeedClock clock = utcMillisecondsOfDay) : clock(std::move(clock)) {}

    int next(int count, const Remaining &remaining) override;

private:
    SeedClock clock;
};

} // namespace grodomat
