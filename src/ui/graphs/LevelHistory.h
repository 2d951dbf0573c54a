#pragma once

#include "engine/PublishedValues.h"
#include "ui/graphs/HistoryRings.h"

#include <algorithm>

namespace nuvela::ui
{

// The last five seconds of the voice's level and of the loudest output band,
// one entry per refresh tick, shared by every display that draws them.
class LevelHistory
{
public:
    explicit LevelHistory(const PublishedValues& values) : published(values) {}

    void push() noexcept
    {
        float loudest = -90.0f;
        for (const auto& band : published.outputBandLevels)
            loudest = std::max(loudest, band.load(std::memory_order_relaxed));
        history.push({published.inputLevel.load(std::memory_order_relaxed), loudest});
    }

    const HistoryRings<2>& rings() const noexcept { return history; } // voice, output

private:
    const PublishedValues& published;
    HistoryRings<2> history{{-90.0f, -90.0f}};
};

} // namespace nuvela::ui
