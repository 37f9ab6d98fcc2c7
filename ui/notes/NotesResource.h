// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TownNotes.h"

#include <optional>

// The sample list's notes built into the program, read the first time a card
// or a tooltip needs them and kept for the run. The window that owns it hands
// it to those who show notes, so that they are read once.
class NotesResource
{
public:
    const grodomat::TownNotes &notes();
    bool isRead() const { return read.has_value(); }

private:
    std::optional<grodomat::TownNotes> read;
};
