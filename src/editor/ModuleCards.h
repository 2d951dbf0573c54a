#pragma once

#include "editor/CardTable.h"
#include "editor/EditorLayout.h"
#include "ui/VocalEffectCard.h"

#include <array>
#include <memory>

namespace nuvela
{
struct PublishedValues;
}

namespace nuvela::editor
{

// The editor's 18 module cards, built from the card table: their pages,
// places, colours and per-tick display.
class ModuleCards
{
public:
    explicit ModuleCards(juce::AudioProcessorValueTreeState& tree);

    // Adds the cards to the window, hidden, with the MASTER PRINCIPAL card's
    // own row placement and the intelligence cards locked to violet.
    void addTo(juce::Component& window);
    void showPage(int page);
    void layOut(const EditorLayout& layout);
    void applyPalette();
    // Each shown card learns what the window draws behind its title from a
    // picture of the window's backdrop, so its texts stand out from it.
    void sampleBackdrop(const juce::Image& backdrop, juce::Component& window);
    // One refresh tick: every card's value, activity and extra amount.
    void updateActivity(float phase, const PublishedValues& published);

    ui::VocalEffectCard& operator[](int index) { return *cards[static_cast<size_t>(index)]; }
    static constexpr int size() noexcept { return kNumCards; }

private:
    float normalised(Param p) const noexcept;

    juce::AudioProcessorValueTreeState& tree;
    const ParameterReader reader; // looked up once: no string look-ups per tick
    std::array<juce::RangedAudioParameter*, kNumParameters> ranged{};
    std::array<std::unique_ptr<ui::VocalEffectCard>, kNumCards> cards;
};

// A card's bounds in the window.
juce::Rectangle<int> cardBounds(const EditorLayout& layout, int index) noexcept;

} // namespace nuvela::editor
