// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrectionText.h"

#include <string_view>
#include <vector>

namespace grodomat {

namespace {

// Builds one line from a verdict: the right voivodeship, then the captions of features to tick,
// then of those to untick. A group with nothing to name is left out, and with no group the text is
// empty.
std::string joined(const std::vector<std::string_view> &parts, std::string_view separator)
{
    std::string text;
    for (const auto part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

// The captions of the features whose right state is the one given.
std::string captionsCorrectedTo(const Verdict &verdict, bool rightState)
{
    std::vector<std::string_view> captions;
    // One index serves both lists, so FeatureCaptions must follow the order of rightFeatures and
    // be no shorter.
    for (std::size_t index = 0; index < verdict.rightFeatures.size(); ++index) {
        if (verdict.rightFeatures[index] == rightState)
            captions.push_back(FeatureCaptions[index]);
    }
    return joined(captions, ", ");
}

} // namespace

std::string correctionText(const Verdict &verdict)
{
    std::vector<std::string> parts;
    // An empty right voivodeship still counts as a correction, shown as (puste).
    if (verdict.rightVoivodeship)
        parts.push_back("województwo " + (verdict.rightVoivodeship->empty()
                                              ? "(puste)"
                                              : *verdict.rightVoivodeship));
    if (const auto ticked = captionsCorrectedTo(verdict, true); !ticked.empty())
        parts.push_back("zaznaczono: " + ticked);
    if (const auto unticked = captionsCorrectedTo(verdict, false); !unticked.empty())
        parts.push_back("odznaczono: " + unticked);
    if (parts.empty())
        return {};
    // The views built here point into parts, which outlives the call.
    return "Poprawiono: " + joined({parts.begin(), parts.end()}, "; ");
}

} // namespace grodomat
