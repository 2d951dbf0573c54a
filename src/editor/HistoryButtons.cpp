/*
 * Builds the undo, redo, A/B compare and copy buttons over a shared UndoHistory and keeps their
 * state in step with it. Every click acts on the history and then calls refresh, which reads
 * canUndo, canRedo and the shown slot back. The window places the row with boundsInWindow, and
 * resized splits that width in design proportion.
 */
#include "editor/HistoryButtons.h"

#include "editor/DesignUnits.h"
#include "editor/EditorColours.h"
#include "plugin/UndoHistory.h"
#include "ui/look/Palette.h"

#include <utility>

namespace nuvela::editor
{
namespace
{
// Design units: beside the EFECTOS chain row, left of the flute player, where
// no page has a text or control.
constexpr double kLeft = 664, kFromBottom = 57, kButtonWidth = 30, kHeight = 28, kGap = 6;
} // namespace

HistoryButtons::HistoryButtons(UndoHistory& h) : history(h)
{
    setInterceptsMouseClicks(false, true);
    const auto set = [this](ui::GlyphButton& b, const char* id, const juce::String& text,
                            const juce::String& title, const juce::String& tooltip)
    {
        b.setComponentID(id);
        b.setButtonText(text);
        b.setTitle(title);
        b.setTooltip(tooltip);
        addAndMakeVisible(b);
    };
    set(undoButton, "undo", juce::String::fromUTF8("\xe2\x86\xb6"), "DESHACER",
        juce::String::fromUTF8("Deshacer el \xc3\xbaltimo cambio (Ctrl+Z)"));
    set(redoButton, "redo", juce::String::fromUTF8("\xe2\x86\xb7"), "REHACER",
        juce::String::fromUTF8("Rehacer lo deshecho (Ctrl+May\xc3\xbas+Z o Ctrl+Y)"));
    set(compareButton, "compare", "A|B", "A/B", {});
    set(copyButton, "copy", {}, {}, {});
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    compareButton.onClick = [this]
    {
        // Swapping slots changes what sounds, so refresh rewrites the texts that name the shown
        // slot.
        history.switchSlots();
        refresh();
    };
    copyButton.onClick = [this]
    {
        history.copyShownToOther();
        refresh();
    };
    refresh();
}

juce::Rectangle<int> HistoryButtons::boundsInWindow(int width, int height) noexcept
{
    const DesignScale u{width, height};
    // At 1024 wide the row is 138 pixels wide, its top 57 pixels above the bottom edge.
    return {u(kLeft), height - u(kFromBottom), u(4 * kButtonWidth + 3 * kGap), u(kHeight)};
}

void HistoryButtons::resized()
{
    // The row's own width holds four buttons and three gaps in design proportion.
    const double unit = getWidth() / (4 * kButtonWidth + 3 * kGap);
    const int w = juce::roundToInt(kButtonWidth * unit), gap = juce::roundToInt(kGap * unit);
    int x = 0;
    for (auto* b : {&undoButton, &redoButton, &compareButton, &copyButton})
    {
        b->setBounds(x, 0, w, getHeight());
        x += w + gap;
    }
    // The last one takes what rounding left.
    copyButton.setBounds(copyButton.getBounds().withRight(getWidth()));
}

void HistoryButtons::applyPalette()
{
    const auto& roles = ui::palette();
    for (auto* b : {&undoButton, &redoButton, &compareButton, &copyButton})
        colourTextButton(*b, roles, roles.highlight);
}

void HistoryButtons::undo()
{
    history.undo();
    refresh();
}

void HistoryButtons::redo()
{
    history.redo();
    refresh();
}

void HistoryButtons::refresh()
{
    undoButton.setEnabled(history.canUndo());
    redoButton.setEnabled(history.canRedo());
    const int shown = history.shownSlot();
    compareButton.setLitLetter(shown);
    // std::exchange returns the old slot: when it matches, the texts already name it; shownBefore
    // starting at -1 makes the first call write them.
    if (std::exchange(shownBefore, shown) == shown)
        return;
    // The shown slot must be 0 or 1 to index these names.
    const char* const names[] = {"A", "B"};
    const juce::String shownName = names[shown], otherName = names[1 - shown];
    compareButton.setTooltip(
        juce::String::fromUTF8("Comparar: cambia entre los ajustes A y B (ahora suena ") + shownName + ")");
    // With slot 1 shown, the copy text puts B before A, and the tooltip copies from B into A.
    const auto copyText = shownName + juce::String::fromUTF8("\xe2\x86\x92") + otherName;
    copyButton.setButtonText(copyText);
    copyButton.setTitle("COPIAR " + copyText);
    copyButton.setTooltip("Copia los ajustes de " + shownName + " en " + otherName);
}

} // namespace nuvela::editor
