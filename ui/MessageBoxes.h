// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An error text as the error box shows it: ending in a full stop.
QString withFullStop(const QString &text);

// A modal box centred on the screen with the text, no icon and one "OK" button,
// titled with the application's title. Returns once it has been closed.
void showPlainMessage(const QString &text);

// The same box with the error icon, for a failed file operation.
void showErrorMessage(const QString &text);
