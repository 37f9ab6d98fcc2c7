// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordStatistics.h"

#include "RecordSummary.h"

namespace grodomat::record {

std::optional<int> Tally::percentRight() const
{
    if (answers == 0)
        return std::nullopt;
    // Adding half the divisor before dividing rounds halves up in whole numbers: 2 of 3 gives (400
    // + 3) / 6 = 67, and 1 of 8 gives (200 + 8) / 16 = 13. The LL keeps 200 times right from
    // overflowing an int.
    return int((200LL * right + answers) / (2LL * answers));
}

void Tally::count(bool correct)
{
    ++answers;
    right += correct ? 1 : 0;
}

void KindTallies::add(const KindTallies &more)
{
    for (std::size_t n = 0; n < tallies.size(); ++n) {
        tallies[n].answers += more.tallies[n].answers;
        tallies[n].right += more.tallies[n].right;
    }
}

bool weakerThan(const CityFigures &a, const CityFigures &b)
{
    if (a.neverAsked() != b.neverAsked())
        return b.neverAsked();
    if (a.neverAsked())
        return false;
    // Compared without rounding: 2 of 3 is weaker than 7 of 10.
    const long long left = (long long)a.tally.right * b.tally.answers;
    // Both cities have answers here, so cross-multiplying keeps the order of the shares: 2 * 10 =
    // 20 is less than 7 * 3 = 21.
    const long long right = (long long)b.tally.right * a.tally.answers;
    if (left != right)
        return left < right;
    // At equal shares the longer list of mistakes is weaker: 2 of 4 goes before 1 of 2.
    return a.tally.wrong() > b.tally.wrong();
}

RecordStatistics computeStatistics(std::span<const AnswerEntry> entries,
                                   std::span<const std::string> cityNames, std::int64_t today)
{
    return listAnswers(RecordSummary(entries), cityNames, today);
}

std::string confusionText(const VoivodeshipConfusion &confusion)
{
    const std::string count = " (" + std::to_string(confusion.count) + "×)";
    if (confusion.chosen.empty())
        return confusion.city + ": nie wybrano województwa, właściwe: " + confusion.right + count;
    return confusion.city + ": wybrano: " + confusion.chosen + ", właściwe: " + confusion.right +
           count;
}

} // namespace grodomat::record
