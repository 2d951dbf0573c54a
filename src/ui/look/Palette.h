#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace nuvela::ui
{

// One palette: the eight colour roles as AARRGGBB.
struct PaletteRow
{
    const char* name;
    std::uint32_t background, panel, edge, accent, deepAccent, highlight, text, dimText;
};

inline constexpr int kNumPalettes = 9;

inline constexpr std::array<PaletteRow, kNumPalettes> kPaletteTable{{
    {"Cielo y oro", 0xff080b16, 0xff101626, 0xff3d5278, 0xff3edcff, 0xff39205d, 0xffffc84a, 0xffedf5fb,
     0xff8ea2b5},
    {"Metal morado", 0xff08060d, 0xff15101e, 0xff7546a8, 0xffda69ff, 0xff48106d, 0xfff3b8ff, 0xfff3eaff,
     0xffb19cbd},
    {"Blanco y negro", 0xffe9edf0, 0xfff7f8f9, 0xff536b86, 0xff007bff, 0xffd9e8ff, 0xffffb800, 0xff11161b,
     0xff58616a},
    {"Negro y rojo", 0xff070709, 0xff151318, 0xff803843, 0xffff495f, 0xff360d19, 0xffff8190, 0xfff6ebec,
     0xffb5979a},
    {"Oro y plata", 0xff090b10, 0xff171a20, 0xff68758a, 0xff7cecff, 0xff202638, 0xffffc84a, 0xfff1f1ef,
     0xffa7adb5},
    {"Negro y metal verde", 0xff050907, 0xff101a14, 0xff357f58, 0xff39ff9a, 0xff0b3c27, 0xffbcffd6,
     0xffe7f5eb, 0xff8caa96},
    {"Verde metalizado", 0xff06110b, 0xff13251a, 0xff48a66a, 0xff58ff9e, 0xff104526, 0xffe0ff9f, 0xffedfff1,
     0xffa6c7ad},
    {"Negro y metal cian", 0xff05080c, 0xff101820, 0xff3e7894, 0xff43eaff, 0xff103c59, 0xff9df5ff, 0xffeaf8ff,
     0xff91b2c2},
    {"Negro total", 0xff000000, 0xff08090b, 0xff646b77, 0xffd4f5ff, 0xff111522, 0xffc5d0e2, 0xfff2f3f5,
     0xff8d939b},
}};

// The roles before any palette has been applied.
inline constexpr PaletteRow kStartupPalette{"",         0xff080b16, 0xff101626, 0xff26334c, 0xff51b9e8,
                                            0xff281b3d, 0xffc6a15a, 0xffedf5fb, 0xff8ea2b5};

// The intelligence page's fixed pair, untouched by palette changes.
inline constexpr std::uint32_t kVioletAccent = 0xffa966f3;
inline constexpr std::uint32_t kVioletSoft = 0xffd3a7ff;

struct Palette
{
    juce::Colour background, panel, edge, accent, deepAccent, highlight, text, dimText;
};

// The process-wide roles every editor paints with (message thread only), so a
// palette chosen in one editor shows in the others at their next repaint.
Palette& palette() noexcept;

inline constexpr int clampPaletteIndex(int index) noexcept
{
    return index < 0 ? 0 : (index >= kNumPalettes ? kNumPalettes - 1 : index);
}

// Writes the roles from the table row (index limited to 0..8); returns the row used.
int selectPalette(int index) noexcept;

inline juce::Colour violetAccent() noexcept
{
    return juce::Colour(kVioletAccent);
}
inline juce::Colour violetSoft() noexcept
{
    return juce::Colour(kVioletSoft);
}

} // namespace nuvela::ui
