// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

// The program's settings, under its own name whatever its file is called:
// ~/.config/Grodomat/Grodomat.ini, %APPDATA%\Grodomat\Grodomat.ini on Windows.
QSettings programSettings();
