// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The application's title: the window's caption and the title of its message
// boxes. Fixed, so that it reads "Grodomat" whatever the program file is called
// ("grodomat" on Linux, "Grodomat.exe" on Windows).
QString applicationTitle();
