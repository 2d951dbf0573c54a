/*
 * Builds and drives the module cards of a single page from that page's rows of the card table. The
 * constructor resolves each row's display sources once into an Entry. tick then turns those
 * sources into each card's value, activity and extra amount. applyPalette, sampleBackdrop and
 * repaintOnlyChanges pass look and motion choices on to every card. find searches only this page's
 * cards by id.
 */
#include "editor/PageCards.h"

#include "chains/MasterSectionSwitch.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/widgets/PopupControls.h"

#include <algorithm>
#include <cmath>

namespace nuvela::editor
{
namespace
{
// Relaxed loads: each value is read on its own, with no ordering against other memory.
float load(const std::atomic<float>& v) noexcept
{
    return v.load(std::memory_order_relaxed);
}

// The pixel of median brightness under an area: what a text there sits on
// (the text itself covers the smaller part of its box).
juce::Colour medianColourOver(const juce::Image& picture, juce::Rectangle<int> area)
{
    // Clipping keeps getPixelAt inside the image; an area wholly outside yields the palette
    // background. Of 9 pixels, the fifth darkest is chosen.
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
    const auto middle = pixels.begin() + long(pixels.size() / 2);
    std::nth_element(pixels.begin(), middle, pixels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return middle->second;
}
} // namespace

PageCards::PageCards(juce::AudioProcessorValueTreeState& tree, Page page, juce::Component& pageComponent)
{
    for (const auto& row : kCards)
    {
        // Rows of other pages are skipped, so a page holds only its own cards, in table order.
        if (row.page != page)
            continue;
        Entry e{&row, std::make_unique<ui::VocalEffectCard>(tree, row.card)};
        const auto& d = row.display;
        // Param::count marks an unused display slot whose pointers stay null, so a row's value
        // mode may use only the slots it fills.
        for (size_t k = 0; k < d.params.size(); ++k)
            if (d.params[k] != Param::count)
            {
                e.plain[k] = ui::rawValueOf(tree, d.params[k]);
                e.ranged[k] = &ui::parameterOf(tree, d.params[k]);
            }
        if (d.extra == CardDisplay::Extra::parameter)
            e.extraParameter = ui::rawValueOf(tree, d.extraParam);
        // The lambda keeps a reference to the tree, so the tree must outlive the card.
        if (row.switchesMasterSection)
            e.card->onPowerChanged = [&tree](bool on) { chains::switchMasterSection(tree, on); };
        pageComponent.addAndMakeVisible(*e.card);
        if (row.card.violet)
            e.card->lockCardColours(ui::violetAccent(), ui::violetSoft());
        // Moving the entry moves its unique_ptr, so the card keeps its address when the vector
        // grows and the child added above stays valid.
        cards.push_back(std::move(e));
    }
}

// Null when the card's row belongs to another page.
ui::VocalEffectCard* PageCards::find(CardId id) noexcept
{
    for (auto& e : cards)
        if (e.row->id == id)
            return e.card.get();
    return nullptr;
}

void PageCards::applyPalette()
{
    const auto& roles = ui::palette();
    for (auto& e : cards)
    {
        if (e.row->card.violet)
            e.card->setCardColours(ui::violetAccent(), ui::violetSoft(), roles.text);
        else
            e.card->setCardColours(roles.accent, roles.highlight, roles.text);
    }
}

void PageCards::sampleBackdrop(const juce::Image& window, const juce::Component& windowComponent)
{
    for (auto& e : cards)
    {
        auto& card = *e.card;
        if (!card.isVisible() || card.getBounds().isEmpty())
            continue;
        const auto inWindow = [&](juce::Rectangle<int> r) { return windowComponent.getLocalArea(&card, r); };
        std::vector<juce::Colour> captions;
        for (int k = 0; k < card.knobCount(); ++k)
            captions.push_back(medianColourOver(window, inWindow(card.getCaptionArea(k))));
        card.setBackdropBehind(medianColourOver(window, inWindow(card.getTitleArea())), captions);
    }
}

float PageCards::valueOf(const Entry& e) noexcept
{
    const auto& d = e.row->display;
    switch (d.value)
    {
    case CardDisplay::Value::plainRange:
        // Maps the first parameter's plain value over low to low + span: with low 40 and span 210,
        // a value of 145 gives 0.5. The result is not clamped.
        return (load(*e.plain[0]) - d.low) / d.span;
    case CardDisplay::Value::meanOfNormalised:
        // Needs all three ranged slots filled.
        return (e.ranged[0]->getValue() + e.ranged[1]->getValue() + e.ranged[2]->getValue()) / 3.0f;
    case CardDisplay::Value::fixed:
        break;
    }
    return d.fixedValue;
}

float PageCards::extraOf(const Entry& e, const PublishedValues& published) noexcept
{
    const auto& d = e.row->display;
    switch (d.extra)
    {
    case CardDisplay::Extra::parameter:
        return load(*e.extraParameter);
    case CardDisplay::Extra::published:
    {
        // extraSource picks a PublishedValues field by member pointer. A scale of 12 turns 0.05
        // into 0.6, and extraMagnitude keeps only the size, so −3 reads as 3.
        const float x = load(published.*d.extraSource) * d.extraScale;
        return d.extraMagnitude ? std::abs(x) : x;
    }
    case CardDisplay::Extra::none:
        break;
    }
    return 0.0f;
}

void PageCards::repaintOnlyChanges(bool onlyChanges) noexcept
{
    for (auto& e : cards)
        e.card->repaintOnlyChanges(onlyChanges);
}

void PageCards::tick(float phase, const PublishedValues& published)
{
    // Input level clamped onto 0–1 (−60 gives 0, −15 gives 1). It is shared by every card whose
    // activity is not the published master colour activity.
    const float voice = juce::jlimit(0.0f, 1.0f, (load(published.inputLevel) + 60.0f) / 45.0f);
    for (auto& e : cards)
    {
        const float activity = e.row->display.activity == CardDisplay::Activity::masterColour
                                   ? load(published.masterColorActivity)
                                   : voice;
        e.card->updateActivity(valueOf(e), phase, activity, extraOf(e, published));
    }
}

} // namespace nuvela::editor
