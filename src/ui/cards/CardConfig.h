#pragma once

#include "plugin/Parameters.h"
#include "ui/cards/CardBackdrop.h"
#include "ui/cards/CardLayout.h"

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

// Everything that makes one module card what it is, its quirks included;
// the editor keeps one per card in a constant table.
struct CardConfig
{
    const char* title;
    Param power;
    std::array<KnobConfig, kMaxCardKnobs> knobs{}; // used entries first
    std::optional<Param> eqLowCut{}, eqHighCut{};  // what its "EQ +" popup edits
    bool eqPopup = false;
    bool globalButton = false;
    // Optional extras: adaptive-mode switch ("SMART"), the style, and the
    // "FX +" popup's parameters (ducking, ceiling, tail, stereo mode and
    // their two switches).
    std::optional<Param> adaptive{}, style{}, duck{}, ceiling{}, tail{}, mode{}, duckOn{}, wetLimiterOn{};
    bool styleList = false; // the style as a list on the card itself (not in a popup)
    SignalShape signal = SignalShape::none;
    float titleHeight = 20.0f; // before the layout's scale; the longest titles a little smaller
    float knobRowTop = kDefaultKnobRowTop;
    float labelOffset = 0.0f; // captions moved up (negative) or down
    const char* powerTooltip = nullptr;
    bool violet = false; // the intelligence cards' fixed violet, whatever the palette

    constexpr int knobCount() const noexcept
    {
        int n = 0;
        while (n < kMaxCardKnobs && knobs[static_cast<size_t>(n)].caption != nullptr)
            ++n;
        return n;
    }
    constexpr bool hasFxPopup() const noexcept
    {
        return style && duck && ceiling && tail && mode && duckOn && wetLimiterOn;
    }
};

} // namespace nuvela::ui
