// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

// The offscreen screen the size most school laptops have, 1366 × 768, unless the
// command line names another platform. Made before the application, kept while it lives.
class LaptopScreen
{
public:
    LaptopScreen();

private:
    QTemporaryDir folder;
};
