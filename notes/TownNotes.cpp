// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownNotes.h"

#include "City.h"

#include <charconv>

namespace grodomat {

namespace {

// Parses the notes text line by line into a map of towns, and looks towns up in it. The start of a
// line decides its meaning, and two pointers carry the context between lines: the current town,
// set by a heading, and the current feature, set by a feature line. Descriptions, features and
// pages attach to whatever these point at, so the order of lines matters. Features and pages
// without their context, and repeated towns or features, end the parse with an error that carries
// the line number.
constexpr std::string_view TownStart = "## ";
constexpr std::string_view DescriptionStart = "_Opis: ";
constexpr std::string_view FeatureStart = "- **";
constexpr std::string_view PageStart = "  - http";

std::string_view trimmedEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    return line;
}

// "Lubin (dolnośląskie)" into its name and voivodeship; a heading of another
// shape is not a town.
bool splitTown(std::string_view heading, std::string &name, std::string &voivodeship)
{
    // The last bracket counts, so a name with brackets of its own keeps them: "A (B) (c)" is town
    // "A (B)" in "c".
    const std::size_t open = heading.rfind(" (");
    if (open == std::string_view::npos || !heading.ends_with(')'))
        return false;
    name = heading.substr(0, open);
    // The 3 stands for the two characters of " (" and the closing bracket. In "Lubin (x)" open is
    // 5 and the size 9, which leaves one character from position 7.
    voivodeship = heading.substr(open + 2, heading.size() - open - 3);
    return !name.empty() && !voivodeship.empty();
}

// "5 miedź**: text" into 5 and the text after the caption.
bool splitFeature(std::string_view rest, int &number, std::string &text)
{
    // Reading stops at the first character that is not part of the number, so the caption may
    // follow it directly. A minus sign is accepted here; the range check in parse rejects the
    // result.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc() || end == rest.data())
        return false;
    const std::size_t close = rest.find("**:");
    if (close == std::string_view::npos)
        return false;
    std::string_view after = rest.substr(close + 3);
    while (after.starts_with(' '))
        after.remove_prefix(1);
    text = after;
    return true;
}

} // namespace

TownNotesError::TownNotesError(int line, const std::string &what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), lineNumber(line)
{
}

TownNotes TownNotes::parse(std::string_view text)
{
    TownNotes notes;
    TownNote *town = nullptr;
    FeatureNote *feature = nullptr;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmedEnd(text.substr(0, end));
        // A last line without a newline takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;

        if (line.starts_with(TownStart)) {
            std::string name;
            std::string voivodeship;
            // Both are cleared before the heading is judged, so a heading that is no town also
            // ends the previous one. Otherwise the features below it would be added to that town.
            feature = nullptr;
            town = nullptr;
            if (!splitTown(line.substr(TownStart.size()), name, voivodeship))
                continue;
            const auto [place, added] =
                notes.towns.try_emplace({std::move(name), std::move(voivodeship)});
            if (!added)
                throw TownNotesError(lineNumber, "the town is named twice");
            // Elements of a std::map stay where they are when others are added, so this pointer,
            // and the one to the feature below, hold while parsing goes on.
            town = &place->second;
        } else if (line.starts_with(DescriptionStart) && line.ends_with('_') && town) {
            // The length leaves out the opening words and the closing underscore. A second
            // description replaces the first.
            town->description = line.substr(DescriptionStart.size(),
                                            line.size() - DescriptionStart.size() - 1);
        } else if (line.starts_with(FeatureStart)) {
            int number = 0;
            std::string note;
            if (!splitFeature(line.substr(FeatureStart.size()), number, note))
                throw TownNotesError(lineNumber, "a feature without its number and caption");
            if (number < 1 || number > FeatureCount)
                throw TownNotesError(lineNumber, "no feature has the number " +
                                                     std::to_string(number));
            if (!town)
                throw TownNotesError(lineNumber, "a feature outside a town");
            const auto [place, added] = town->features.try_emplace(number);
            if (!added)
                throw TownNotesError(lineNumber, "the feature is named twice");
            place->second.text = std::move(note);
            // Kept across prose lines, so the pages need not follow the feature at once.
            feature = &place->second;
        } else if (line.starts_with(PageStart)) {
            if (!feature)
                throw TownNotesError(lineNumber, "a page outside a feature");
            // Drops the indent and dash, four characters, so that the page begins with its scheme.
            feature->pages.emplace_back(line.substr(4));
        }
    }
    return notes;
}

const TownNote *TownNotes::find(std::string_view town, std::string_view voivodeship) const
{
    const auto found = towns.find(std::make_pair(std::string(town), std::string(voivodeship)));
    return found == towns.end() ? nullptr : &found->second;
}

std::string siteOf(std::string_view page)
{
    if (const std::size_t scheme = page.find("://"); scheme != std::string_view::npos)
        page.remove_prefix(scheme + 3);
    page = page.substr(0, page.find_first_of("/?#"));
    if (const std::size_t port = page.find(':'); port != std::string_view::npos)
        page = page.substr(0, port);
    if (page.starts_with("www."))
        page.remove_prefix(4);
    return std::string(page);
}

} // namespace grodomat
