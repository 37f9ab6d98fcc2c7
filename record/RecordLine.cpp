// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordLine.h"

#include "RecordLines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

namespace grodomat::record {
namespace {

constexpr std::string_view HeaderName = "Grodomat: zapis postępów";
constexpr char Separator = '\t';
// The fields of the longest line read, the version .. the checksum.
constexpr std::size_t FieldCount = 16;
constexpr std::size_t KindField = 10;
// Of version 3 only: the map exercises' fields, after the kind.
constexpr std::size_t DistanceField = 11;
constexpr std::size_t AskedFeatureField = 12;
constexpr std::size_t MissedTownsField = 13;
constexpr std::size_t AddedTownsField = 14;
// Between towns in a list of them; a comma in a town's name is escaped.
constexpr char TownSeparator = ',';
// The moments a calendar shows sensibly: from 1970 to the end of 9999 (UTC).
// A forged time beyond them would overflow the count of days.
constexpr std::int64_t FirstSecond = 0;
constexpr std::int64_t EndSecond = 253402300800; // 10000-01-01 00:00

// Eight tables, so that the checksum takes eight bytes a step ("slicing by
// eight"): table k gives the CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables crcTables()
{
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
    }
    return tables;
}
constexpr CrcTables CrcTable = crcTables();

std::uint32_t littleEndian32(const char *bytes)
{
    return std::uint32_t(std::uint8_t(bytes[0])) | std::uint32_t(std::uint8_t(bytes[1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[3])) << 24;
}

// Texts may hold anything but the separator and line ends, which are escaped.
void appendEscaped(std::string &out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        // The escape sign has to be doubled too: otherwise a text holding a backslash and a "t"
        // would be read back as a tab.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// The towns' names, each escaped as a text is and its commas too, between commas.
void appendTowns(std::string &out, const std::vector<std::string> &towns)
{
    for (std::size_t i = 0; i < towns.size(); ++i) {
        if (i != 0)
            out += TownSeparator;
        std::string escaped;
        appendEscaped(escaped, towns[i]);
        for (const char c : escaped) {
            if (c == TownSeparator)
                out += '\\';
            out += c;
        }
    }
}

// The text with its escapes undone: in place when it has none, else in scratch.
std::optional<std::string_view> unescaped(std::string_view text, std::string &scratch)
{
    if (text.find('\\') == std::string_view::npos)
        return text;
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            scratch += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            scratch += '\\';
            break;
        case 't':
            scratch += '\t';
            break;
        case 'n':
            scratch += '\n';
            break;
        case 'r':
            scratch += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return scratch;
}

void appendFeatures(std::string &out, const std::vector<int> &features)
{
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (i != 0)
            out += ',';
        out += std::to_string(features[i]);
    }
}

// The whole text as a decimal number. Empty text, a number too big for the type and anything left
// over give nothing: "12x" stops at the x, short of the end.
template <class Number> std::optional<Number> number(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Ascending feature numbers without repeats, or nothing for a list that is not one.
std::optional<FeatureBits> features(std::string_view text)
{
    FeatureBits bits = 0;
    int last = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto feature = number<int>(text.substr(0, comma));
        if (!feature || *feature <= last || *feature > FeatureCount)
            return std::nullopt;
        bits |= FeatureBits(1) << (*feature - 1);
        last = *feature;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt;
    }
    return bits;
}

// The towns of a list appendTowns wrote, or nothing for a text that is not
// one: a bad escape, or an empty name.
bool readTowns(std::string_view text, std::vector<std::string> &towns)
{
    towns.clear();
    if (text.empty())
        return true;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == TownSeparator) {
            if (name.empty())
                return false;
            towns.push_back(std::move(name));
            name.clear();
            continue;
        }
        if (text[i] != '\\') {
            name += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            name += '\\';
            break;
        case 't':
            name += '\t';
            break;
        case 'n':
            name += '\n';
            break;
        case 'r':
            name += '\r';
            break;
        case TownSeparator:
            name += TownSeparator;
            break;
        default:
            return false;
        }
    }
    if (name.empty())
        return false;
    towns.push_back(std::move(name));
    return true;
}

// The eight lowercase hexadecimal digits a line ends with, or nothing.
std::optional<std::uint32_t> checksumOf(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char digit : text) {
        const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                           : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                          : -1;
        if (nibble < 0)
            return std::nullopt;
        value = value << 4 | std::uint32_t(nibble);
    }
    return value;
}

// Padded with zeros to eight lower-case digits, the only form parseRecordLine() accepts; the ninth
// byte holds the terminator.
std::string checksumText(std::string_view bytes)
{
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", unsigned(crc32(bytes)));
    return buffer;
}

// How many fields a line of the version has, or none for a version this
// program does not know.
constexpr std::size_t fieldCountOf(int version)
{
    switch (version) {
    case 1:
        return 11; // an answer of the lesson, the only kind then
    case 2:
        return 12; // the kind before the checksum
    case 3:
        return 16; // a map exercise's: its distance, feature and towns after the kind
    default:
        return 0;
    }
}

// The kinds' words in a line: part of the format, never changed.
std::string_view recordWordOf(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Lesson:
        return "test";
    case AnswerKind::Review:
        return "powtórka";
    case AnswerKind::PlaceTown:
        return "gdzie leży";
    case AnswerKind::MarkTowns:
        return "które miasta";
    }
    return {};
}

// The version an entry of the kind is written in: the lesson's and the
// review's stay at 2, which an older program reads; the exercises' take 3,
// which it passes over.
int versionOf(AnswerKind kind)
{
    return isExercise(kind) ? ExerciseEntryVersion : EntryVersion;
}

std::optional<AnswerKind> kindNamed(std::string_view word)
{
    for (const AnswerKind kind : AnswerKinds) {
        if (word == recordWordOf(kind))
            return kind;
    }
    return std::nullopt;
}

// The line's fields and how many it has: FieldCount + 1 when it has more.
std::size_t fieldsOf(std::string_view line, std::array<std::string_view, FieldCount> &fields)
{
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const std::size_t end = line.find(Separator);
        fields[i] = line.substr(0, end);
        if (end == std::string_view::npos)
            return i + 1;
        line.remove_prefix(end + 1);
    }
    return FieldCount + 1;
}

// A map exercise's own fields into view; false when they do not fit its kind:
// "Gdzie leży?" is about a city, with a distance or none; "Które miasta?" is
// about a feature, with the towns missed and added and no city. Neither has
// the lesson's features.
bool readExerciseFields(const std::array<std::string_view, FieldCount> &fields, AnswerView &view,
                        UnescapedTexts &scratch)
{
    if (view.missedFeatures != 0 || view.wrongFeatures != 0)
        return false;
    if (view.kind == AnswerKind::PlaceTown) {
        if (!fields[AskedFeatureField].empty() || !fields[MissedTownsField].empty() ||
            !fields[AddedTownsField].empty() || view.city.empty())
            return false;
        if (fields[DistanceField].empty())
            return true;
        const auto distance = number<int>(fields[DistanceField]);
        if (!distance || *distance < 0)
            return false;
        view.distanceKm = *distance;
        return true;
    }
    const auto feature = number<int>(fields[AskedFeatureField]);
    if (!fields[DistanceField].empty() || !feature || *feature < 1 || *feature > FeatureCount ||
        !view.city.empty() || !view.voivodeship.empty() || !view.answeredVoivodeship.empty() ||
        !readTowns(fields[MissedTownsField], scratch.missedTowns) ||
        !readTowns(fields[AddedTownsField], scratch.addedTowns))
        return false;
    view.askedFeature = *feature;
    view.missedTowns = scratch.missedTowns;
    view.addedTowns = scratch.addedTowns;
    return true;
}

} // namespace

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    const char *next = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, next += 8) {
        const std::uint32_t low = littleEndian32(next) ^ c;
        const std::uint32_t high = littleEndian32(next + 4);
        c = CrcTable[7][low & 0xFFu] ^ CrcTable[6][(low >> 8) & 0xFFu] ^
            CrcTable[5][(low >> 16) & 0xFFu] ^ CrcTable[4][low >> 24] ^ CrcTable[3][high & 0xFFu] ^
            CrcTable[2][(high >> 8) & 0xFFu] ^ CrcTable[1][(high >> 16) & 0xFFu] ^
            CrcTable[0][high >> 24];
    }
    for (; left > 0; --left, ++next)
        c = CrcTable[0][(c ^ std::uint8_t(*next)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string recordHeader()
{
    return std::string(HeaderName) + Separator + std::to_string(HeaderVersion) + '\n';
}

std::string formatRecordLine(const AnswerEntry &entry)
{
    const int version = versionOf(entry.kind);
    std::string line = std::to_string(version);
    line += Separator;
    line += std::to_string(entry.when.utcSeconds);
    line += Separator;
    line += std::to_string(entry.when.offsetMinutes);
    for (const std::string *text :
         {&entry.list, &entry.city, &entry.voivodeship, &entry.answeredVoivodeship}) {
        line += Separator;
        appendEscaped(line, *text);
    }
    line += Separator;
    line += entry.correct ? '1' : '0';
    line += Separator;
    appendFeatures(line, entry.missedFeatures);
    line += Separator;
    appendFeatures(line, entry.wrongFeatures);
    line += Separator;
    line += recordWordOf(entry.kind);
    line += Separator;
    if (version == ExerciseEntryVersion) {
        if (entry.distanceKm)
            line += std::to_string(*entry.distanceKm);
        line += Separator;
        if (entry.askedFeature != 0)
            line += std::to_string(entry.askedFeature);
        line += Separator;
        appendTowns(line, entry.missedTowns);
        line += Separator;
        appendTowns(line, entry.addedTowns);
        line += Separator;
    }
    line += checksumText(line);
    line += '\n';
    return line;
}

std::optional<AnswerView> parseRecordLine(std::string_view line, UnescapedTexts &scratch)
{
    std::array<std::string_view, FieldCount> fields;
    const std::size_t fieldCount = fieldsOf(line, fields);
    const auto version = number<int>(fields[0]);
    if (!version || fieldCount != fieldCountOf(*version))
        return std::nullopt;
    const std::string_view checksum = fields[fieldCount - 1];
    const auto written = checksumOf(checksum);
    if (!written || *written != crc32(line.substr(0, line.size() - checksum.size())))
        return std::nullopt;
    const auto seconds = number<std::int64_t>(fields[1]);
    const auto offset = number<int>(fields[2]);
    const auto list = unescaped(fields[3], scratch.texts[0]);
    const auto city = unescaped(fields[4], scratch.texts[1]);
    const auto voivodeship = unescaped(fields[5], scratch.texts[2]);
    const auto answered = unescaped(fields[6], scratch.texts[3]);
    const auto missed = features(fields[8]);
    const auto wrong = features(fields[9]);
    const bool verdictKnown = fields[7] == "1" || fields[7] == "0";
    const auto kind =
        *version == 1 ? std::optional(AnswerKind::Lesson) : kindNamed(fields[KindField]);
    // A day's offset lies within a day.
    if (!seconds || *seconds < FirstSecond || *seconds >= EndSecond || !offset ||
        *offset <= -24 * 60 || *offset >= 24 * 60 || !list || !city || !voivodeship || !answered ||
        !missed || !wrong || !verdictKnown || !kind ||
        (*version != 1 && versionOf(*kind) != *version))
        return std::nullopt;
    AnswerView view{{*seconds, *offset}, *list,   *city,  *voivodeship, *answered,
                    fields[7] == "1",    *missed, *wrong, *kind};
    if (*version == ExerciseEntryVersion && !readExerciseFields(fields, view, scratch))
        return std::nullopt;
    return view;
}

std::optional<AnswerEntry> parseRecordLine(std::string_view line)
{
    UnescapedTexts scratch;
    const auto view = parseRecordLine(line, scratch);
    if (!view)
        return std::nullopt;
    return entryOf(*view);
}

bool isRecordHeader(std::string_view line)
{
    return line.starts_with(HeaderName) && line.substr(HeaderName.size()).starts_with(Separator);
}

RecordContents parseRecord(std::string_view text)
{
    RecordContents contents;
    // One entry a line: growing the list as it fills would copy it again and again.
    contents.entries.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    RecordLines lines([&](std::string_view line) {
        auto entry = parseRecordLine(line);
        if (entry)
            contents.entries.push_back(std::move(*entry));
        return entry.has_value();
    });
    lines.add(text);
    lines.finish();
    contents.skippedLines = countOf(lines.skippedLines());
    return contents;
}

int countOf(std::int64_t lines)
{
    return int(std::min<std::int64_t>(lines, std::numeric_limits<int>::max()));
}

} // namespace grodomat::record
