// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The family of the font built into the program, Liberation Sans in regular and
// bold. The first call registers it with the application, which must exist by
// then; Windows has no Liberation fonts, and without them the captions would be
// drawn in a wider fallback that cuts them.
QString embeddedFontFamily();
