// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

// Returns a string literal built at compile time, without heap allocation.
QString applicationTitle()
{
    return QStringLiteral("Grodomat");
}
