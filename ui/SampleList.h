#pragma once

#include <QString>

// The folder that holds the sample city list, looked for beside the program:
// installed (a data folder relative to the program's folder) or in a build
// folder. Empty when there is none.
QString sampleListFolder(const QString &programFolder);

inline constexpr const char *SampleListFileName = "miasta.gd";
