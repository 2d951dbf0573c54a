#pragma once

#include "ui/widgets/GlyphButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela
{
class UndoHistory;
}

namespace nuvela::editor
{

// The footer's undo, redo, A/B and copy buttons, in a row. Only the buttons
// take clicks; the gaps between them belong to what lies beneath.
class HistoryButtons : public juce::Component
{
public:
    explicit HistoryButtons(UndoHistory& history);

    void resized() override;
    // The palette's colours.
    void applyPalette();
    // Each refresh tick: enabled or not, which slot is shown (repaints only
    // what changed).
    void refresh();
    // What the buttons do (the window's keys do the same).
    void undo();
    void redo();

    // Where the row stands in the window, in design units (x, y from the
    // bottom edge, button width, height, gap).
    static juce::Rectangle<int> boundsInWindow(int width, int height) noexcept;

    ui::GlyphButton undoButton{ui::GlyphButton::Glyph::undo}, redoButton{ui::GlyphButton::Glyph::redo},
        compareButton{ui::GlyphButton::Glyph::compare}, copyButton{ui::GlyphButton::Glyph::copy};

private:
    UndoHistory& history;
    int shownBefore = -1; // the slot the texts name
};

} // namespace nuvela::editor
