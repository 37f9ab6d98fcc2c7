// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotesResource.h"

#include <QFile>

const grodomat::TownNotes &NotesResource::notes()
{
    if (!read) {
        QFile file(QStringLiteral(":/notes/miasta-zrodla.md"));
        // Built into the program, and its reading tested: it cannot be missing
        // or unreadable in a program that runs.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("town notes missing from the program");
        try {
            read = grodomat::TownNotes::parse(file.readAll().toStdString());
        } catch (const grodomat::TownNotesError &error) {
            qFatal("town notes unreadable: %s", error.what());
        }
    }
    return *read;
}
