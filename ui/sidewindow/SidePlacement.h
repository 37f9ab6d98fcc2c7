// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// What a side window's place depends on, every rectangle a frame on the screen.
struct SidePlacementRequest
{
    // The screen's area for windows (without the task bar).
    QRect area;
    QRect mainFrame;
    // The part of the main window that may be covered when the screen is narrower
    // than both windows together, relative to the main window's frame.
    QRect mainMayCover;
    // The size the side window asks for, and the least it stays legible at.
    QSize preferred;
    QSize minimum;
    // The side windows open already, which the new one shares the space with.
    QList<QRect> others;
};

struct SidePlacement
{
    QRect sideFrame;
    // Where the main window goes: moved only when no side had room.
    QRect mainFrame;
};

// Beside the main window in the free space (right, else left, else below), as
// large as that space up to the size asked for, never smaller than the minimum;
// where no side has room the main window moves over, as little as it must.
SidePlacement placeSideWindow(const SidePlacementRequest &request);
