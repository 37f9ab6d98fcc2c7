// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordLines.h"

#include "RecordLine.h"

#include <cstring>

namespace grodomat::record {
namespace {

// A record saved by a Windows editor may start with one.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

void RecordLines::add(std::string_view piece)
{
    while (!piece.empty()) {
        const void *end = std::memchr(piece.data(), '\n', piece.size());
        if (!end) {
            carry(piece);
            return;
        }
        const auto length = std::size_t(static_cast<const char *>(end) - piece.data());
        // Most lines lie whole in one piece: read where they lie, uncopied.
        if (carried.empty() && !overlong) {
            take(piece.substr(0, length));
        } else {
            carry(piece.substr(0, length));
            takeCarried();
        }
        piece.remove_prefix(length + 1);
    }
}

void RecordLines::finish()
{
    if (!carried.empty() || overlong)
        takeCarried();
}

void RecordLines::carry(std::string_view part)
{
    if (overlong)
        return;
    if (carried.size() + part.size() > MaxLineBytes) {
        overlong = true;
        std::string().swap(carried);
        return;
    }
    carried.append(part);
}

void RecordLines::takeCarried()
{
    if (overlong) {
        overlong = false;
        firstLine = false;
        ++skippedCount;
    } else {
        take(carried);
    }
    carried.clear();
}

void RecordLines::take(std::string_view line)
{
    if (firstLine && line.starts_with(ByteOrderMark))
        line.remove_prefix(ByteOrderMark.size());
    firstLine = false;
    // A written line never ends in a carriage return: the program escapes it.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    // Two programs that start a record at once may both write its header, and a
    // later version may have started it.
    if (line.empty() || isRecordHeader(line))
        return;
    if (line.size() <= MaxLineBytes && read(line))
        ++entryCount;
    else
        ++skippedCount;
}

} // namespace grodomat::record
