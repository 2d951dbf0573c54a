#pragma once

#include "editor/AppearanceSettings.h"
#include "editor/HistoryButtons.h"
#include "editor/Page.h"
#include "editor/pages/AnalyserPage.h"
#include "editor/pages/EditorPage.h"
#include "editor/pages/EffectsPage.h"
#include "editor/pages/EqPage.h"
#include "editor/pages/HarmonicsPage.h"
#include "editor/pages/IntelligencePage.h"
#include "editor/pages/LimiterPage.h"
#include "editor/pages/MasterPage.h"
#include "ui/graphs/ContentKey.h"
#include "ui/graphs/LevelHistory.h"
#include "ui/look/EmbeddedFonts.h"
#include "ui/look/NatureLookAndFeel.h"
#include "ui/look/TabLookAndFeel.h"
#include "ui/scene/BackgroundScene.h"
#include "ui/widgets/GlyphButton.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::editor
{

// The plug-in's window: the header (titles, output gain and mode, power,
// palette and animation), a row of page tabs, the animated scene behind
// everything, and one page at a time below the header. The pages own their
// controls. It owns no audio state; every change goes through the parameter
// tree, so the host sees each one as automation.
class VelmoraEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    // appearanceFolder is where the palette and animation choices are kept
    // per user; tests and the screenshot tool pass a folder of their own.
    explicit VelmoraEditor(VelmoraAudioProcessor& processor,
                           const juce::File& appearanceFolder = defaultAppearanceFolder());
    ~VelmoraEditor() override;

    void paint(juce::Graphics& g) override;
    // What the backdrop is drawn from now: page, palette, phase, output gain
    // and where the header's texts and the footer's controls stand.
    ui::SceneState sceneState();
    void resized() override;

    void showPage(Page page);
    Page getCurrentPage() const noexcept { return currentPage; }
    EditorPage& getPage(Page page) noexcept;
    template <typename PageType> PageType& getPage() noexcept
    {
        return static_cast<PageType&>(getPage(PageType::kPage));
    }
    // A module card, wherever its page is.
    ui::VocalEffectCard& getCard(CardId id) noexcept;

    // Palette (0..8) and background animation (0..9); out-of-range indices are limited.
    void applyTheme(int index);
    void applyAnimation(int index, bool persist);
    int getThemeIndex() const noexcept { return themeIndex; }
    int getAnimationIndex() const noexcept { return animationIndex; }

    // "Movimiento reducido", a choice kept per user (not in the project):
    // the scene, the cards and the knobs stand still, and each tick repaints
    // only the displays whose values changed (nothing at all in silence).
    void setReducedMotion(bool reduced, bool persist);
    bool isMotionReduced() const noexcept { return reducedMotion; }
    // The "✦" menu: the animations (item id = index + 1), then the
    // reduced-motion item, ticked while it is on.
    juce::PopupMenu animationMenu();
    static constexpr int kReducedMotionItem = 100;

    // One tick of the 30 Hz refresh loop.
    void timerCallback() override;
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
    bool keyPressed(const juce::KeyPress& key) override;

    // The footer's undo, redo, A/B and copy buttons, on every page.
    HistoryButtons& historyButtons() noexcept { return historyRow; }

private:
    void buildHeader();
    void buildTabs();
    void buildAppearanceButtons();
    void colourTabs();
    void sampleBackdropForCards();
    // In a window that is hidden or minimised (an editor drawn off screen,
    // as by the tests and the screenshot tool, is not).
    bool hiddenOnScreen() const { return getPeer() != nullptr && !isShowing(); }
    void showPaletteMenu();
    void showAnimationMenu();
    void setTitleFont(float height);

    VelmoraAudioProcessor& processor;
    ui::EmbeddedFontsInstalled fonts; // first: every text after it uses them
    juce::Label titleLabel, makerLabel, versionLabel;
    ui::NatureLookAndFeel lookAndFeel; // before everything drawn with it
    ui::ParameterSlider outputKnob;
    juce::ComboBox outputModeList;
    std::unique_ptr<juce::ComboBoxParameterAttachment> outputModeAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> outputGainAttachment;
    ui::LevelHistory levels; // the voice's level over the last seconds, drawn on several pages
    PageContext pageContext;
    std::vector<std::unique_ptr<EditorPage>> pages; // in tab order
    ui::TabLookAndFeel tabLook;                     // before the tabs, which use it
    std::array<juce::TextButton, kPages.size()> tabButtons;
    HistoryButtons historyRow; // after the pages: over their footer
    juce::TextButton powerButton;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;
    ui::GlyphButton paletteButton{ui::GlyphButton::Glyph::diamond},
        animationButton{ui::GlyphButton::Glyph::star};
    Page currentPage = Page::effects;
    int themeIndex = 0, animationIndex = 0;
    float animationPhase = 0.0f;
    bool reducedMotion = false;
    ui::RepaintGate headerGate;     // with reduced motion: the vines redrawn when the output gain moved them
    bool backdropSampleDue = false; // the cards' texts are fitted to what they sit on
    const juce::File appearanceFolder;
    const std::atomic<float>* outputGainValue; // the header's vines grow with it
    ui::SceneBands sceneBands;                 // the backdrop's still gradients, drawn once
    ui::StillScene stillScene;                 // the whole backdrop while motion is reduced
    juce::TooltipWindow tooltips{this, 700};   // without one no tooltip ever shows

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelmoraEditor)
};

} // namespace nuvela::editor
