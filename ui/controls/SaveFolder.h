// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a save dialog opens: beside the loaded file when the user may write
// there (not where the sample list is installed), else in the user's documents.
QString saveFolderBeside(const QString &loadedFile);
