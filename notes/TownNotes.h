// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grodomat {

// Why a feature is ticked for a town: a sentence or two for a pupil and the
// public pages that say so.
struct FeatureNote
{
    std::string text; // UTF-8
    std::vector<std::string> pages;

    bool operator==(const FeatureNote &) const = default;
};

// What is known of one town: where it lies and what it is known for, and the
// notes of its ticked features by feature number (1..26).
struct TownNote
{
    std::string description;
    std::map<int, FeatureNote> features;
};

// A line of the notes that cannot be read; it names the line.
class TownNotesError : public std::runtime_error
{
public:
    TownNotesError(int line, const std::string &what);
    int line() const { return lineNumber; }

private:
    int lineNumber;
};

// The notes of the sample list's towns, keyed by the town's name and its
// voivodeship as the list spells them, so that any list naming the same town
// in the same voivodeship gets them. They are read from the sources file:
//
//   ## Lubin (dolnośląskie)
//   _Opis: one line on the town._
//   - **5 miedź**: the note.
//     - https://page
//
// Lines of any other shape are prose for the file's readers and are passed over.
class TownNotes
{
public:
    // Throws TownNotesError for a feature of a number outside 1..26, a feature
    // or a page outside a town, a town named twice or a feature twice.
    static TownNotes parse(std::string_view text);

    // The town of exactly this name and voivodeship (UTF-8), or nullptr.
    const TownNote *find(std::string_view town, std::string_view voivodeship) const;
    std::size_t size() const { return towns.size(); }

private:
    std::map<std::pair<std::string, std::string>, TownNote, std::less<>> towns;
};

// The site a page is on, as a reader knows it: "https://www.money.pl/x" is
// "money.pl". An address without a scheme is its own site.
std::string siteOf(std::string_view page);

} // namespace grodomat
