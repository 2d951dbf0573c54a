#pragma once

#include "editor/AppearanceSettings.h"
#include "editor/ModuleCards.h"
#include "editor/VoiceFitControls.h"
#include "ui/BackgroundScene.h"
#include "ui/CircularActionButton.h"
#include "ui/GlyphButton.h"
#include "ui/LimiterGraph.h"
#include "ui/MasterEQGraph.h"
#include "ui/NatureLookAndFeel.h"
#include "ui/ParameterSlider.h"
#include "ui/StatusLine.h"
#include "ui/TabLookAndFeel.h"
#include "ui/VoiceAnalysisGraph.h"
#include "ui/VoiceAnalysisMonitor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::editor
{

// The plug-in's window: a fixed 800 x 600 header, a row of seven page tabs
// and the pages below. It owns no audio state; every change goes through
// the parameter tree, so the host sees each one as automation.
class VelmoraEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    // appearanceFolder is where the palette and animation choices are kept
    // per user; tests and the screenshot tool pass a folder of their own.
    explicit VelmoraEditor(VelmoraAudioProcessor& processor,
                           const juce::File& appearanceFolder = defaultAppearanceFolder());
    ~VelmoraEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void showPage(int page);
    int getCurrentPage() const noexcept { return currentPage; }
    ModuleCards& getCards() noexcept { return cards; }
    ui::LimiterGraph& getLimiterGraph() noexcept { return limiterGraph; }
    ui::MasterEQGraph& getEqGraph() noexcept { return eqGraph; }
    ui::VoiceAnalysisMonitor& getAnalysisMonitor() noexcept { return analysisMonitor; }
    ui::VoiceAnalysisGraph& getAnalysisGraph() noexcept { return analysisGraph; }

    // Palette (0..8) and background animation (0..9); out-of-range indices are limited.
    void applyTheme(int index);
    void applyAnimation(int index, bool persist);
    int getThemeIndex() const noexcept { return themeIndex; }
    int getAnimationIndex() const noexcept { return animationIndex; }

    // Click handlers of "GUARDAR" and "CARGAR" (asynchronous dialogs), and
    // what their dialogs do with the chosen file.
    void saveChainFile();
    void loadChainFile();
    void completeSave(const juce::File& chosen);
    void completeLoad(const juce::File& chosen);

    // "AJUSTAR A MI VOZ" and the ten "VOZ n" buttons.
    void startVoiceFit();
    void applyVoiceVariant(int index);
    const VoiceFit& getVoiceFit() const noexcept { return voiceFit.voiceFit(); }

    // One tick of the 30 Hz refresh loop.
    void timerCallback() override;

private:
    void buildHeader();
    void buildChainFooter();
    void buildPageControls();
    void buildAppearanceButtons();
    void colourTabs();
    void sampleBackdropForCards();
    void refreshToggleTexts();
    void showPaletteMenu();
    void showAnimationMenu();
    void setTitleFont(float height);

    VelmoraAudioProcessor& processor;
    juce::Label titleLabel, makerLabel, chainCaption, versionLabel;
    ui::NatureLookAndFeel lookAndFeel;
    juce::Slider outputKnob;
    juce::ComboBox outputModeList;
    std::unique_ptr<juce::ComboBoxParameterAttachment> outputModeAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> outputGainAttachment;
    ModuleCards cards;
    juce::ComboBox chainList;
    juce::TextButton saveButton, loadButton;
    ui::StatusLine chainStatus; // what the last GUARDAR or CARGAR did
    std::array<ui::RecommendationButton, 10> recommendationButtons;
    std::unique_ptr<juce::FileChooser> fileChooser;
    ui::TabLookAndFeel tabLook; // before the tabs, which use it
    std::array<juce::TextButton, 7> tabButtons;
    juce::TextButton powerButton;
    juce::TextButton eqGlobalButton;
    ui::CircularActionButton fitButton;
    ui::GlyphButton paletteButton{ui::GlyphButton::Glyph::diamond},
        animationButton{ui::GlyphButton::Glyph::star};
    juce::TextButton dynamicEqButton;
    ui::ParameterSlider dynamicThresholdSlider, dynamicRangeSlider;
    ui::StatusLine statusLabel;
    ui::MasterEQGraph eqGraph;
    ui::LimiterGraph limiterGraph;
    ui::VoiceAnalysisMonitor analysisMonitor;
    ui::VoiceAnalysisGraph analysisGraph;
    VoiceFitControls voiceFit; // after the buttons and the status line it drives
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment, eqGlobalAttachment, dynamicEqAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> dynamicThresholdAttachment, dynamicRangeAttachment;
    int currentPage = 0;
    int themeIndex = 0, animationIndex = 0;
    float animationPhase = 0.0f;
    bool backdropSampleDue = false; // the cards' texts are fitted to what they sit on
    const juce::File appearanceFolder;
    const std::atomic<float>* outputGainValue; // the header's vines grow with it
    ui::SceneBands sceneBands;                 // the backdrop's still gradients, drawn once
    juce::TooltipWindow tooltips{this, 700};   // without one no tooltip ever shows

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelmoraEditor)
};

} // namespace nuvela::editor
