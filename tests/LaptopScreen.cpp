// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaptopScreen.h"

#include <QFile>

// Describes a single 1366 × 768 screen in a temporary JSON file and names that file in
// QT_QPA_PLATFORM; with another platform, or no writable file, the variable stays untouched.
LaptopScreen::LaptopScreen()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen") || !folder.isValid())
        return;
    QFile screens(folder.filePath("screens.json"));
    if (!screens.open(QIODevice::WriteOnly))
        return;
    screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
        "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
}
