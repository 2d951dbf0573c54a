#pragma once

#include "editor/CardTable.h"
#include "ui/cards/VocalEffectCard.h"

#include <memory>
#include <vector>

namespace nuvela::editor
{

// The module cards of one page, built from their rows of the card table:
// their colours, what they sit on and their per-tick display.
class PageCards
{
public:
    // Adds the page's cards to the page component, hidden until it lays them out.
    PageCards(juce::AudioProcessorValueTreeState& tree, Page page, juce::Component& pageComponent);

    void applyPalette();
    // Each card learns what the window draws behind its title and captions,
    // from a picture of the window, so its texts stand out from it.
    void sampleBackdrop(const juce::Image& window, const juce::Component& windowComponent);
    // One refresh tick: every card's value, activity and extra amount.
    void tick(float phase, const PublishedValues& published);
    // Reduced motion: the cards repaint only what changed.
    void repaintOnlyChanges(bool onlyChanges) noexcept;

    int size() const noexcept { return static_cast<int>(cards.size()); }
    ui::VocalEffectCard& operator[](int i) { return *cards[static_cast<size_t>(i)].card; }
    CardId idOf(int i) const noexcept { return cards[static_cast<size_t>(i)].row->id; }
    ui::VocalEffectCard* find(CardId id) noexcept;

private:
    // A card and the sources of its display, looked up once.
    struct Entry
    {
        const CardRow* row;
        std::unique_ptr<ui::VocalEffectCard> card;
        std::array<const std::atomic<float>*, 3> plain{};
        std::array<juce::RangedAudioParameter*, 3> ranged{};
        const std::atomic<float>* extraParameter = nullptr;
    };

    static float valueOf(const Entry& e) noexcept;
    static float extraOf(const Entry& e, const PublishedValues& published) noexcept;

    std::vector<Entry> cards;
};

} // namespace nuvela::editor
