// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExerciseMap.h"
#include "Worksheet.h"

#include <QByteArray>

class QPagedPaintDevice;

// The map the worksheets draw, from the data built into the program.
grodomat::ExerciseMap builtInWorksheetMap();

// Draws the chosen sheets on A4 pages of the device (a PDF writer or a
// printer): "Arkusz", "Mapa", then "Klucz odpowiedzi" on pages of its own,
// in the font built into the program, the map as outlines. The application
// must exist.
void paintWorksheet(QPagedPaintDevice &device, const grodomat::Worksheet &sheet,
                    const grodomat::WorksheetParts &parts, const grodomat::MapOutlines &outlines);

// The same sheets as the bytes of a PDF file.
QByteArray worksheetPdf(const grodomat::Worksheet &sheet, const grodomat::WorksheetParts &parts,
                        const grodomat::MapOutlines &outlines);
