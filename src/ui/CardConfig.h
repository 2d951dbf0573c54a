#pragma once

#include "plugin/Parameters.h"

#include <array>
#include <optional>

namespace nuvela::ui
{

// One knob of a card: its parameter and the caption above it.
struct KnobConfig
{
    Param param = Param::count;
    const char* caption = nullptr;
};

inline constexpr int kMaxCardKnobs = 7;

// Everything that makes one module card what it is; the editor keeps one per
// card in a constant table.
struct CardConfig
{
    const char* title;
    int page;
    Param power;
    std::array<KnobConfig, kMaxCardKnobs> knobs{}; // used entries first
    std::optional<Param> eqLowCut{}, eqHighCut{};  // what its "EQ +" popup edits
    bool eqPopup = false;
    bool globalButton = false;
    // Optional extras: adaptive-mode switch ("SMART"), exciter style list,
    // and the five "FX +" parameters.
    std::optional<Param> adaptive{}, style{}, duck{}, ceiling{}, tail{}, mode{};

    constexpr int knobCount() const noexcept
    {
        int n = 0;
        while (n < kMaxCardKnobs && knobs[static_cast<size_t>(n)].caption != nullptr)
            ++n;
        return n;
    }
    constexpr bool hasFxPopup() const noexcept { return style && duck && ceiling && tail && mode; }
};

} // namespace nuvela::ui
