// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns Qt's accessibility on or off as a screen reader starting or leaving would.
// Without a display the platform's accessibility is the plain one every platform has.
void setScreenReaderListening(bool listening);
