/*
 * Computes the header and tab row bounds for one window width, converting fixed design boxes
 * through a DesignScale; the height it receives plays no part in these boxes.
 */
#include "editor/HeaderLayout.h"

namespace nuvela::editor
{

HeaderLayout computeHeaderLayout(int W, int H) noexcept
{
    const DesignScale u{W, H};
    const double s = u.factor();

    HeaderLayout l;
    l.titleFontHeight = static_cast<float>(38.0 * s);
    l.makerFontHeight = static_cast<float>(12.0 * s);
    l.versionFontHeight = static_cast<float>(11.0 * s);

    l.title = u.box(150, 16, 685, 52);
    l.maker = u.box(645, 68, 110, 17);
    l.version = u.box(645, 85, 110, 15);
    l.paletteButton = u.box(14, 8, 25, 22);
    l.animationButton = u.box(43, 8, 25, 22);
    l.outputKnob = u.box(770, 8, 160, 98);
    l.powerButton = u.box(106, 105, 104, 30);
    // One tab per kPages entry, each in the row at 105.
    for (size_t i = 0; i < kPages.size(); ++i)
        l.tabs[i] = u.box(kPages[i].tabX, 105, kPages[i].tabWidth, 30);
    l.outputModeList = u.box(850, 105, 164, 30);
    return l;
}

} // namespace nuvela::editor
