// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSettings.h"

// Built right in the return, as a QSettings cannot be copied.
QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Grodomat"),
                     QStringLiteral("Grodomat"));
}
