// The footer: a band of waves, the walking flute player with his notes and
// three of the scene's creatures.
#include "ui/look/Palette.h"
#include "ui/look/StrokeStyles.h"
#include "ui/scene/BackgroundScene.h"
#include "ui/scene/SceneCreatures.h"

#include <cmath>

namespace nuvela::ui::scene
{
namespace
{
// Joins the points in the order given into one open sub-path and strokes it with rounded ends and
// joins, in the current colour.
void polyline(juce::Graphics& g, std::initializer_list<juce::Point<float>> points, float width)
{
    juce::Path p;
    for (auto it = points.begin(); it != points.end(); ++it)
        if (it == points.begin())
            p.startNewSubPath(*it);
        else
            p.lineTo(*it);
    g.strokePath(p, roundStroke(width));
}

// Draws the player from the footer's top Y, with his own origin D four units below it. X drifts 18
// units either way around 790 on a slow sine. s swings the legs 4 units in opposite directions at
// a faster rate, so the feet step while the body drifts. Layers go back to front, so the arms and
// flute are drawn over the head and locks. The three notes come last, over everything.
void paintFlutePlayer(juce::Graphics& g, float t, float Y)
{
    const auto& roles = palette();
    const float X = 790.0f + 18.0f * std::sin(0.012f * t), D = Y + 4.0f;
    const float s = 4.0f * std::sin(0.055f * t);
    const juce::Colour skin(0xff59351fu), boots(0xff241b18u);

    juce::Path robe;
    robe.addQuadrilateral(X + 30.0f, D + 28.0f, X + 54.0f, D + 28.0f, X + 62.0f, D + 55.0f, X + 24.0f,
                          D + 55.0f);
    g.setColour(juce::Colour(0xff173d37u).withAlpha(0.7f));
    g.fillPath(robe);
    g.setColour(roles.highlight.withAlpha(0.7f));
    strokeLine(g, X + 30.0f, D + 36.0f, X + 55.0f, D + 36.0f, 2.0f);
    g.setColour(skin);
    g.fillEllipse(X + 32.0f, D + 5.0f, 24.0f, 25.0f);
    g.setColour(juce::Colour(0xff25160fu));
    g.fillEllipse(X + 28.0f, D + 7.0f, 9.0f, 21.0f);
    // Eight locks in two rows of four, 7 units apart: m % 4 picks the column and m / 4 the row.
    // The colour cycles through three by m % 3. Every lock ends at the robe's top, D + 28, and its
    // tip sways 2 units on a phase offset by m, so the locks move out of step.
    for (int m = 0; m < 8; ++m)
    {
        const juce::Colour lock = m % 3 == 0   ? juce::Colour(0xffc53736u)
                                  : m % 3 == 1 ? roles.highlight
                                               : juce::Colour(0xff47a45du);
        const juce::Point<float> P(X + 30.0f + 7.0f * float(m % 4), D + 2.0f + 7.0f * float(m / 4));
        juce::Path p;
        p.startNewSubPath(P);
        p.quadraticTo(P + juce::Point<float>(2.0f, 8.0f),
                      {P.x + 2.0f * std::sin(0.04f * t + float(m)), D + 28.0f});
        g.setColour(lock.withAlpha(0.96f));
        g.strokePath(p, roundStroke(3.0f));
    }
    g.setColour(roles.text.withAlpha(0.82f));
    g.fillEllipse(X + 49.0f, D + 14.0f, 2.0f, 2.0f);
    g.setColour(skin);
    polyline(g, {{X + 33.0f, D + 34.0f}, {X + 47.0f, D + 20.0f}, {X + 62.0f, D + 23.0f}}, 4.0f);
    polyline(g, {{X + 53.0f, D + 35.0f}, {X + 65.0f, D + 22.0f}}, 4.0f);
    g.setColour(roles.highlight.withAlpha(0.95f));
    strokeLine(g, X + 47.0f, D + 20.0f, X + 89.0f, D + 20.0f, 3.0f);
    g.setColour(boots);
    strokeLine(g, X + 33.0f, D + 54.0f, X + 25.0f + s, D + 69.0f, 4.0f);
    strokeLine(g, X + 51.0f, D + 54.0f, X + 60.0f - s, D + 68.0f, 4.0f);
    strokeLine(g, X + 25.0f + s, D + 69.0f, X + 18.0f + s, D + 69.0f, 3.0f);
    strokeLine(g, X + 60.0f - s, D + 68.0f, X + 68.0f - s, D + 68.0f, 3.0f);

    // Three notes leave the flute's end, 12 units apart. Each rises 20 units and then jumps back,
    // because the fmod wraps. The 9-unit offsets per note stagger them. For example, at t = 50 the
    // first note gives fmod(10, 20) = 10, so y = D, halfway up its climb.
    for (int k = 0; k < 3; ++k)
    {
        const float x = X + 92.0f + 12.0f * float(k) + 3.0f * std::sin(0.04f * t + float(k));
        const float y = D + 10.0f - std::fmod(0.2f * t + 9.0f * float(k), 20.0f);
        g.setColour((k % 2 != 0 ? roles.accent : roles.highlight).withAlpha(0.88f));
        g.fillEllipse(x, y, 5.0f, 3.5f);
        strokeLine(g, x + 4.5f, y + 1.0f, x + 4.5f, y - 8.0f, 1.4f);
        strokeLine(g, x + 4.5f, y - 8.0f, x + 8.0f, y - 6.0f, 1.2f);
    }
}
} // namespace

// Waves first, then the player, then the creatures, so the creatures are drawn over the player
// where they meet.
void paintFooterBand(juce::Graphics& g, const SceneState& s)
{
    const auto& roles = palette();
    const float t = s.phase, Y = s.footerTop;

    // Four faint waves, one row every 13 units from Y + 10, alternating accent and highlight. Each
    // row's phase is shifted 0.8 from the one above, so the rows never move in step.
    for (int l = 0; l < 4; ++l)
    {
        const float fl = float(l);
        const auto wave =
            sineWave(12.0f, 1020.0f, Y + 10.0f + 13.0f * fl, fl + 2.0f, 0.014f, 0.035f * t + 0.8f * fl);
        g.setColour((l % 2 != 0 ? roles.highlight : roles.accent).withAlpha(0.25f));
        g.strokePath(wave, roundStroke(1.5f));
    }

    paintFlutePlayer(g, t, Y);
    paintFooterCreatures(g, s);
}

void paintFooterCreatures(juce::Graphics& g, const SceneState& s)
{
    const auto& roles = palette();
    const float t = s.phase, Y = s.footerTop;
    // Where the footer holds controls (and the status line beneath them)
    // they walk along the band's top edge above them, never over a caption
    // or behind a button.
    const bool above = !s.footerControls.isEmpty();
    // Example: controls whose top is at 710 put the lane at 699, with only 1 unit of bob so the
    // creatures don't touch them. With no controls, the lane is Y + 30 and the bob is 5.
    const float lane = above ? s.footerControls.getY() - 11.0f : Y + 30.0f;
    const float sway = above ? 1.0f : 5.0f;
    const int scene = sceneIndexFor(s.animationIndex, s.themeIndex);
    // Three creatures start at 105, 310 and 515, and each drifts 10 units sideways. k goes to the
    // creature so that each one can animate out of step, and the colour alternates with k.
    for (int k = 0; k < 3; ++k)
    {
        const float fk = float(k);
        creatures::drawFooter(g, scene, 105.0f + 205.0f * fk + 10.0f * std::sin(0.022f * t + fk),
                              lane + sway * std::sin(0.035f * t + 1.7f * fk),
                              (k % 2 != 0 ? roles.highlight : roles.accent).withAlpha(0.72f), t, k);
    }
}

} // namespace nuvela::ui::scene
