// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder that holds the sample city list, looked for beside the program:
// installed (a data folder relative to the program's folder), in a build folder,
// or in the program's own folder, as the Windows zip has it. Empty when there is none.
QString sampleListFolder(const QString &programFolder);
