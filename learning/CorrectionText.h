// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LessonView.h"

#include <string>

namespace grodomat {

// What a verdict corrected, in short Polish for a screen reader, such as
// "Poprawiono: województwo lubuskie; zaznaczono: elektrownia cieplna; odznaczono: miedź".
// Features are named by their captions, in feature order. Empty when nothing was corrected.
std::string correctionText(const Verdict &verdict);

} // namespace grodomat
