// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

// Enter on the main keyboard (Return) or on the keypad, whatever else is held.
bool isEnterKey(const QKeyEvent *event);

// Enter pressed alone: held with nothing but the keypad's own modifier.
bool isPlainEnter(const QKeyEvent *event);
