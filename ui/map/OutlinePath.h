// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VoivodeshipOutline.h"

#include <QPainterPath>

// A voivodeship's outline as Qt draws it, on the screen or on a page; its
// rings filled odd-even, so that a ring inside another leaves a hole.
QPainterPath outlinePath(const grodomat::VoivodeshipOutline &outline);
