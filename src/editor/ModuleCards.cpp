/*
 * Owns one card per card-table row and drives them as a group, always addressing a card by its
 * index in the table. The constructor resolves parameter pointers once and builds the cards. addTo
 * puts them in the window hidden, and showPage reveals one page's rows. layOut places each card by
 * index, and applyPalette recolours them. sampleBackdrop reads a picture of the window so each
 * shown card knows the colour behind its texts. updateActivity feeds every card its value,
 * activity and extra amount on each tick.
 */
#include "editor/ModuleCards.h"

#include "editor/MasterSectionSwitch.h"
#include "engine/PublishedValues.h"
#include "ui/Contrast.h"
#include "ui/Palette.h"

#include <algorithm>

namespace nuvela::editor
{
namespace
{
// The MASTER PRINCIPAL card's knob row sits lower, its captions higher.
constexpr float kMasterKnobRowTop = 101.0f;
constexpr float kMasterLabelOffset = -16.0f;

float load(const std::atomic<float>& v) noexcept
{
    return v.load(std::memory_order_relaxed);
}
} // namespace

ModuleCards::ModuleCards(juce::AudioProcessorValueTreeState& parameters)
    : tree(parameters), reader(parameters)
{
    // Parameter pointers are indexed by Param's numeric value; a lookup that finds nothing stays
    // null, and normalised then reports 0.5.
    for (size_t i = 0; i < ranged.size(); ++i)
        ranged[i] = tree.getParameter(parameterId(static_cast<Param>(i)));
    // Card i is built from table row i, so a card's index and its kCards row always agree, which
    // showPage and cardBounds rely on.
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i] = std::make_unique<ui::VocalEffectCard>(tree, kCards[i]);
    (*this)[kMasterCard].onPowerChanged = [this](bool on) { switchMasterSection(tree, on); };
}

void ModuleCards::addTo(juce::Component& window)
{
    auto& master = (*this)[kMasterCard];
    master.setKnobRowTop(kMasterKnobRowTop);
    master.setLabelOffset(kMasterLabelOffset);
    // addChildComponent leaves each card hidden; only showPage makes the current page's cards
    // visible.
    for (int i = 0; i < kNumCards; ++i)
    {
        window.addChildComponent(*cards[static_cast<size_t>(i)]);
        if (isAdaptiveCard(i))
            (*this)[i].lockCardColours(ui::violetAccent(), ui::violetSoft());
    }
}

void ModuleCards::showPage(int page)
{
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->setVisible(kCards[i].page == page);
}

// Maps a card index to its layout slot by range: 0–5 are the effect cards, 6–10 the EQ bands
// (index 8 takes eqBandCards[2]), 11 the limiter and 12 the exciter. From 13 up to kMasterCard
// come the adaptive cards, and any index from kMasterCard on gets the master card.
juce::Rectangle<int> cardBounds(const EditorLayout& l, int index) noexcept
{
    if (index < 6)
        return l.effectCards[static_cast<size_t>(index)];
    if (index < 11)
        return l.eqBandCards[static_cast<size_t>(index - 6)];
    if (index == 11)
        return l.limiterCard;
    if (index == 12)
        return l.exciterCard;
    if (index < kMasterCard)
        return l.adaptiveCards[static_cast<size_t>(index - 13)];
    return l.masterCard;
}

void ModuleCards::layOut(const EditorLayout& layout)
{
    for (int i = 0; i < kNumCards; ++i)
        (*this)[i].setBounds(cardBounds(layout, i));
}

namespace
{
} // namespace

void ModuleCards::applyPalette()
{
    const auto& roles = ui::palette();
    for (int i = 0; i < kNumCards; ++i)
    {
        auto& card = (*this)[i];
        if (isAdaptiveCard(i))
            card.setCardColours(ui::violetAccent(), ui::violetSoft(), roles.text);
        else
            card.setCardColours(roles.accent, roles.highlight, roles.text);
    }
}

namespace
{
// The pixel of median brightness under an area: what a text there sits on
// (the text itself covers the smaller part of its box).
juce::Colour medianColourOver(const juce::Image& picture, juce::Rectangle<int> area)
{
    // Clipping first keeps getPixelAt inside the image; an area wholly outside it leaves no
    // pixels, and the palette background is returned.
    area = area.getIntersection(picture.getBounds());
    std::vector<std::pair<float, juce::Colour>> pixels;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = picture.getPixelAt(x, y);
            pixels.emplace_back(ui::relativeLuminance(c), c);
        }
    if (pixels.empty())
        return ui::palette().background;
    // For n pixels, the element at n / 2 in luminance order is taken: with 40 pixels that is the
    // 21st darkest, with 4 the third. nth_element finds it without sorting the whole vector.
    const auto middle = pixels.begin() + long(pixels.size() / 2);
    std::nth_element(pixels.begin(), middle, pixels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return middle->second;
}
} // namespace

void ModuleCards::sampleBackdrop(const juce::Image& backdrop, juce::Component& window)
{
    for (auto& card : cards)
        if (card->isVisible() && !card->getBounds().isEmpty())
        {
            // Card areas are in the card's own coordinates; getLocalArea converts them to the
            // window's, the coordinates the backdrop is read in.
            const auto inWindow = [&](juce::Rectangle<int> r) { return window.getLocalArea(card.get(), r); };
            std::vector<juce::Colour> captions;
            for (int k = 0; k < card->knobCount(); ++k)
                captions.push_back(medianColourOver(backdrop, inWindow(card->getCaptionArea(k))));
            card->setBackdropBehind(medianColourOver(backdrop, inWindow(card->getTitleArea())), captions);
        }
}

float ModuleCards::normalised(Param p) const noexcept
{
    const auto* parameter = ranged[static_cast<size_t>(p)];
    return parameter != nullptr ? parameter->getValue() : 0.5f;
}

void ModuleCards::updateActivity(float phase, const PublishedValues& published)
{
    // plain gives a parameter's value in its own units; meanNorm averages three normalised values,
    // so its result stays within 0 to 1.
    const auto plain = [this](Param p) { return reader.value(p); };
    const auto meanNorm = [this](Param a, Param b, Param c)
    { return (normalised(a) + normalised(b) + normalised(c)) / 3.0f; };

    // Maps the input level onto 0–1: −60 gives 0, −37.5 gives 0.5 and −15 gives 1, with anything
    // outside clamped.
    const float A = juce::jlimit(0.0f, 1.0f, (load(published.inputLevel) + 60.0f) / 45.0f);
    struct Args
    {
        float value, activity, extra;
    };
    // One row per card, in card index order. Plain values are shifted and scaled towards 0–1 but
    // not clamped: a high-pass of 145 gives (145 − 40) / 210 = 0.5. The last row takes its
    // activity from the published master colour activity instead of A.
    const std::array<Args, kNumCards> args{{
        {(plain(Param::highPassFreq) - 40.0f) / 210.0f, A, 0},
        {(plain(Param::compressorRatio) - 1.0f) / 11.0f, A, 0},
        {plain(Param::deEsserAmount) / 18.0f, A, 0},
        {(plain(Param::saturationDrive) - 1.0f) / 11.0f, A, 0},
        {plain(Param::delayMix) / 100.0f, A, plain(Param::delayDuck)},
        {plain(Param::reverbMix) / 100.0f, A, plain(Param::reverbDuck)},
        {0.45f, A, 0},
        {0.45f, A, 0},
        {0.45f, A, 0},
        {0.45f, A, 0},
        {0.45f, A, 0},
        {0.35f, A, 0},
        {plain(Param::exciterAmount) / 100.0f, A, 0},
        {meanNorm(Param::voicePresence, Param::voiceWarmth, Param::voiceAir), A,
         load(published.voiceCharacterActivity) * 12.0f},
        {meanNorm(Param::smartSAmount, Param::smartSSensitivity, Param::smartSFocus), A,
         load(published.smartSReduction)},
        {meanNorm(Param::phraseMaxGain, Param::phraseTarget, Param::phraseSpeed), A,
         std::abs(load(published.phraseLevelGain))},
        {meanNorm(Param::consonantSensitivity, Param::consonantAmount, Param::consonantFocus), A,
         load(published.consonantReduction)},
        {plain(Param::masterColorMix) / 100.0f, load(published.masterColorActivity), 0},
    }};
    for (int i = 0; i < kNumCards; ++i)
    {
        const auto& a = args[static_cast<size_t>(i)];
        (*this)[i].updateActivity(a.value, phase, a.activity, a.extra);
    }
}

} // namespace nuvela::editor
