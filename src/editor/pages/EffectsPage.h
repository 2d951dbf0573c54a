#pragma once

#include "editor/pages/EditorPage.h"
#include "ui/widgets/StatusLine.h"

#include <array>
#include <memory>

namespace nuvela::editor
{

// "EFECTOS": the six effect cards in two rows, and the chain footer: the
// factory chain list and the chain files ("GUARDAR", "CARGAR").
class EffectsPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::effects;
    explicit EffectsPage(PageContext& context);

    void resized() override;
    void applyPalette() override;
    // Also follows the chain entry when an undo, A/B or the host changes it.
    void tick(float phase) override;
    juce::Rectangle<int> footerControlsInWindow() const override;

    // Click handlers of "GUARDAR" and "CARGAR" (asynchronous dialogs), and
    // what their dialogs do with the chosen file.
    void saveChainFile();
    void loadChainFile();
    void completeSave(const juce::File& chosen);
    void completeLoad(const juce::File& chosen);
    // The dialogs are the system's where it has them; tests ask for the
    // framework's own, which they can drive.
    void useFrameworkDialogs() noexcept { nativeDialogs = false; }

    struct Layout
    {
        std::array<juce::Rectangle<int>, 6> cards;
        juce::Rectangle<int> chainCaption, chainList, saveButton, loadButton;
        juce::Rectangle<int> chainStatus; // below the chain row: what GUARDAR and CARGAR did
    };
    static Layout layout(const DesignScale& u) noexcept;

private:
    void writeChainFile(const juce::File& target);

    juce::Label chainCaption;
    juce::ComboBox chainList;
    juce::TextButton saveButton, loadButton;
    ui::StatusLine chainStatus;
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool nativeDialogs = true;
};

} // namespace nuvela::editor
