// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileErrors.h"

#include <QString>

// "Nie można zapisać pliku „powtorka.gd”: brak miejsca na dysku.": the sentence
// grodomat-csv writes for a failed file, as a window shows it.
QString fileFailureSentence(grodomat::FileDeed deed, const QString &fileName, int code);
