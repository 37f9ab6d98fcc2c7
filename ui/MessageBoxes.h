#pragma once

#include <QString>

// The application's title, made from the program file's name: the name without
// its folder, cut at its first dot, every letter after the first in lower case.
QString applicationTitle(const QString &programPath);

// An error text as the error box shows it: ending in a full stop.
QString withFullStop(const QString &text);

// A modal box centred on the screen with the text, no icon and one "OK" button,
// titled with the application's title. Returns once it has been closed.
void showPlainMessage(const QString &text);

// The same box with the error icon, for a failed file operation.
void showErrorMessage(const QString &text);
