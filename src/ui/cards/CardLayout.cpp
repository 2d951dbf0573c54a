#include "ui/cards/CardLayout.h"

#include <algorithm>
#include <cmath>

namespace nuvela::ui
{

CardLayout computeCardLayout(int W, int H, int n, float knobRowTop, float labelOffset) noexcept
{
    CardLayout l;
    // The contents are drawn at full size for a card 316 wide and 226 high
    // (the shortest card of the 1024-wide design). Scaling by the width alone
    // would leave the wide but short cards of the 800-pixel window (the
    // intelligence and master cards) with knobs that run out of the card.
    const float s =
        std::clamp(std::min(static_cast<float>(W) / 316.0f, static_cast<float>(H) / 226.0f), 0.78f, 1.0f);
    l.scale = s;
    const auto r = [s](float v) { return static_cast<int>(std::lround(s * v)); };

    l.power = {W / 2 - r(22), r(8), r(44), r(32)};
    // The style list sits in the top row, right of the power switch, where
    // other cards keep their extra buttons: below, it would hide the title.
    l.styleList = {W - r(170), r(10), r(156), r(24)};
    l.fxButton = {r(18), r(10), r(48), r(24)};
    l.eqButton = {W - r(63), r(10), r(49), r(24)};
    l.smartButton = {W - r(119), r(10), r(52), r(24)};
    l.globalButton = {W - r(78), r(10), r(66), r(24)};

    n = std::clamp(n, 0, static_cast<int>(l.knobs.size()));
    if (n == 0)
        return l;
    const int e = r(10);
    const int columnWidth = std::max(std::max(W - 2 * e, 0) / n, 0);
    const int rowTop = r(knobRowTop);
    const int avail = std::max(std::max(std::max(H, 0) - rowTop, 0) - r(11), 0);
    const int labelHeight = std::min(avail, r(20));
    // A knob never reaches past the card: in a card too short for the full
    // knob (the intelligence and master cards at 800 x 600) it shrinks to the
    // room under its caption, so its value box stays inside and the caption
    // stays uncovered.
    const int knobHeight = std::min(r(112), std::max(avail - labelHeight, 0));
    const int knobTop = rowTop + labelHeight + (std::max(avail - labelHeight, 0) - knobHeight) / 2;
    for (int i = 0; i < n; ++i)
    {
        const int x = e + i * columnWidth;
        l.captions[static_cast<size_t>(i)] = {x, rowTop + r(labelOffset), columnWidth, labelHeight};
        l.knobs[static_cast<size_t>(i)] = {x, knobTop, columnWidth, knobHeight};
    }
    return l;
}

} // namespace nuvela::ui
