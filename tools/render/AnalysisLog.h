#pragma once

#include "engine/PublishedValues.h"

#include <juce_core/juce_core.h>

namespace nuvela::render
{

// One CSV row per processed block with every value the processor publishes,
// so a take's levels, spectrum and processing can be plotted over time.
class AnalysisLog
{
public:
    AnalysisLog();
    void addRow(double seconds, const PublishedValues& values);
    const juce::String& text() const noexcept { return csv; }

private:
    juce::String csv;
};

} // namespace nuvela::render
