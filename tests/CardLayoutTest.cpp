// Where a card puts its controls, and the popups' drawings, against numbers
// worked out by hand from the layout rules.
#include "ui/cards/CardLayout.h"
#include "ui/popups/EffectEQPopup.h"
#include "ui/popups/EffectFXPopup.h"

#include <gtest/gtest.h>

#include <cmath>

using juce::Rectangle;
using nuvela::ui::computeCardLayout;

TEST(CardLayout, ScaleFollowsTheNarrowerOfWidthAndHeightWithinItsLimits)
{
    struct Case
    {
        int width, height;
        float scale;
    } cases[] = {
        {240, 300, 0.78f},        // 0.76 by width: the lower limit holds
        {246, 202, 0.78f},        // effect card at 800 x 600
        {400, 400, 1.0f},         // wide and tall: full size
        {762, 239, 1.0f},         // limiter card
        {375, 177, 177.0f / 226}, // intelligence card: its height decides
        {762, 209, 209.0f / 226}, // master card
        {0, 0, 0.78f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(computeCardLayout(c.width, c.height, 3).scale, c.scale)
            << c.width << " x " << c.height;
}

TEST(CardLayout, EffectCardAt800x600)
{
    // s = 0.78: r(22) = 17, r(8) = 6, r(44) = 34, r(32) = 25; e = r(10) = 8,
    // columns (246 - 16) / 3 = 76; row top r(91) = 71; room below it
    // 202 - 71 - r(11) = 122; captions r(20) = 16 high; knobs r(112) = 87 high
    // at 71 + 16 + (122 - 16 - 87) / 2 = 96.
    const auto l = computeCardLayout(246, 202, 3);
    EXPECT_EQ(l.power, Rectangle<int>(106, 6, 34, 25));
    EXPECT_EQ(l.fxButton, Rectangle<int>(14, 8, 37, 19));
    EXPECT_EQ(l.eqButton, Rectangle<int>(246 - 49, 8, 38, 19));
    EXPECT_EQ(l.smartButton, Rectangle<int>(246 - 93, 8, 41, 19));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(l.captions[size_t(i)], Rectangle<int>(8 + 76 * i, 71, 76, 16));
        EXPECT_EQ(l.knobs[size_t(i)], Rectangle<int>(8 + 76 * i, 96, 76, 87));
    }
}

TEST(CardLayout, MasterCardRowSitsLowerWithCaptionsRaisedAndStaysInside)
{
    // 762 x 209, s = 209/226: the row starts at r(101) = 93, captions 16 higher
    // (r(-16) = -15), knobs r(112) = 104 high and end inside the card.
    const auto l = computeCardLayout(762, 209, 5, 101.0f, -16.0f);
    const int e = static_cast<int>(std::lround(l.scale * 10));
    const int column = (762 - 2 * e) / 5;
    EXPECT_EQ(l.captions[4].getX(), e + 4 * column);
    EXPECT_EQ(l.captions[0].getY(), 93 - 15);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_LE(l.knobs[size_t(i)].getBottom(), 209);
        EXPECT_GE(l.knobs[size_t(i)].getY(), l.captions[size_t(i)].getBottom());
    }
}

TEST(CardLayout, KnobsStayInsideEveryCardOfTheWindowAndACardWithoutRowsLaysOutOnlyButtons)
{
    struct Card
    {
        int width, height, knobs;
    } cards[] = {{246, 202, 3}, {146, 253, 2}, {762, 239, 7}, {409, 234, 3}, {375, 177, 3}};
    for (const auto& c : cards)
    {
        const auto l = computeCardLayout(c.width, c.height, c.knobs);
        for (int i = 0; i < c.knobs; ++i)
        {
            EXPECT_LE(l.knobs[size_t(i)].getBottom(), c.height) << c.width << " x " << c.height;
            EXPECT_GE(l.knobs[size_t(i)].getY(), l.captions[size_t(i)].getBottom());
            EXPECT_GE(l.knobs[size_t(i)].getHeight(), 80) << "a knob too small to use";
        }
    }

    const auto empty = computeCardLayout(300, 200, 0);
    EXPECT_FALSE(empty.power.isEmpty());
    for (const auto& r : empty.knobs)
        EXPECT_TRUE(r.isEmpty());
}

TEST(EffectPopupDrawings, BandShapeAndWetLevel)
{
    using nuvela::ui::EffectEQPopup;
    using nuvela::ui::EffectFXPopup;
    // Cuts at 20 Hz and 20 kHz: half height at both ends, full in the middle.
    EXPECT_NEAR(EffectEQPopup::response(20.0f, 20.0f, 20000.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(EffectEQPopup::response(20000.0f, 20.0f, 20000.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(EffectEQPopup::response(632.0f, 20.0f, 20000.0f), 1.0f, 1e-4f);
    // A high cut below 1 kHz is drawn as 1 kHz.
    EXPECT_FLOAT_EQ(EffectEQPopup::response(1000.0f, 20.0f, 300.0f),
                    EffectEQPopup::response(1000.0f, 20.0f, 1000.0f));

    // Ducking off: flat at 1; with the wet limiter on at -6 dB: at the ceiling.
    const float c = std::pow(10.0f, -6.0f / 20.0f);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
    {
        EXPECT_FLOAT_EQ(EffectFXPopup::wetLevel(t, 0.0f, c, false, 0.1f), 1.0f);
        EXPECT_FLOAT_EQ(EffectFXPopup::wetLevel(t, 0.0f, c, true, 0.1f), c);
        EXPECT_FLOAT_EQ(EffectFXPopup::wetLevel(t, 0.0f, 0.0f, true, 0.1f), 0.0f); // ceiling at -100 dB
    }
    // Ducked by 60 % while the voice sounds, recovering after 42 % of the width.
    EXPECT_FLOAT_EQ(EffectFXPopup::wetLevel(0.2f, 0.6f, 1.0f, false, 0.24f), 0.4f);
    EXPECT_NEAR(EffectFXPopup::wetLevel(0.66f, 0.6f, 1.0f, false, 0.24f), 1.0f - 0.6f * std::exp(-1.0f),
                1e-6f);
    // The shortest release (0.03) still recovers, steeply.
    EXPECT_GT(EffectFXPopup::wetLevel(0.5f, 1.0f, 1.0f, false, 0.03f), 0.9f);
}
