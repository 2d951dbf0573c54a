#pragma once

#include "ui/graphs/ContentKey.h"

#include "ui/cards/CardBackdrop.h"
#include "ui/cards/CardConfig.h"
#include "ui/cards/CardLayout.h"
#include "ui/look/NatureLookAndFeel.h"
#include "ui/popups/PopupLauncher.h"
#include "ui/widgets/ExciterStyleList.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace nuvela::ui
{

// One processing module as a card: power switch, a row of knobs, and per
// module "EQ +", "SMART", "FX +", "GLOBAL" or a style list, over an animated
// backdrop that glows with the module's activity. Every control is bound to
// its parameter, so automation and loaded chains move it as a click would.
class VocalEffectCard : public juce::Component
{
public:
    VocalEffectCard(juce::AudioProcessorValueTreeState& tree, const CardConfig& config);
    ~VocalEffectCard() override;

    // Runs after the power button's text is updated, on a click and on every
    // change of the power parameter that reaches the button.
    std::function<void(bool isOn)> onPowerChanged;

    void setCardColours(juce::Colour accent, juce::Colour secondary, juce::Colour text);
    void lockCardColours(juce::Colour accent, juce::Colour secondary);
    // What the card's title and its captions sit on, as the window last
    // showed it: they are made to stand out from it.
    void setBackdropBehind(juce::Colour behindTitle, const std::vector<juce::Colour>& behindEachCaption);
    juce::Colour getTitleColour() const noexcept { return titleColour; }
    juce::Rectangle<int> getTitleArea() const noexcept;
    juce::Rectangle<int> getCaptionArea(int knob) const noexcept;
    // One refresh tick: main setting (0..1), animation phase, module activity
    // (0..1, smoothed here) and the module's extra amount in dB (0..18).
    void updateActivity(float valueIn, float phaseIn, float activityIn, float extraIn);
    // Reduced motion: each tick repaints the card only when what it shows changed.
    void repaintOnlyChanges(bool onlyChanges) noexcept
    {
        onlyChangesRepaint = onlyChanges;
        gate.forget();
    }

    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::String& getCardTitle() const noexcept { return title; }
    juce::TextButton& powerButton() noexcept { return power; }
    juce::TextButton& eqButton() noexcept { return eqPlus; }
    juce::TextButton& smartButton() noexcept { return smart; }
    juce::TextButton& fxButton() noexcept { return fxPlus; }
    juce::TextButton& globalButton() noexcept { return global; }
    juce::ComboBox& styleList() noexcept { return style; }
    int knobCount() const noexcept { return static_cast<int>(rows.size()); }
    ParameterSlider& knob(int i) { return rows[static_cast<size_t>(i)]->knob; }
    juce::Label& caption(int i) { return rows[static_cast<size_t>(i)]->caption; }

    juce::Colour getCurrentAccent() const noexcept { return currentAccent; }
    float getActivity() const noexcept { return activity; }
    float getValue() const noexcept { return value; }
    float getExtra() const noexcept { return extra; }
    CardScene scene() const noexcept;

private:
    struct Row
    {
        Param param;
        juce::Label caption;
        ParameterSlider knob;
        std::unique_ptr<juce::SliderParameterAttachment> attachment;
    };

    void openEqPopup();
    void openFxPopup();
    void setPowerText();
    void makeTextsLegible();

    juce::AudioProcessorValueTreeState& tree;
    const CardConfig config;
    const juce::String title;
    NatureLookAndFeel feel;
    juce::TextButton power, eqPlus, smart, fxPlus, global;
    ExciterStyleList style;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment, smartAttachment, globalAttachment;
    juce::Colour accentColour, secondaryColour, currentAccent;
    juce::Colour behindTitle, titleColour;
    std::vector<juce::Colour> behindCaptions;
    float tickPhase = 0, activity = 0, value = 0, extra = 0;
    bool onlyChangesRepaint = false;
    struct ShownColours
    {
        juce::Colour fill, thumb, face, lit;
        bool valid = false;
    } shownColours; // what the knobs and the power switch were last given
    RepaintGate gate;
    const SignalShape signal;
    float scale = 1.0f; // the layout's, kept from the last resize for painting
    const float knobRowTop;
    const float labelOffset;
    bool coloursLocked = false;
    juce::GlyphArrangement titleGlyphs; // laid out on resize, drawn every frame
    std::vector<std::unique_ptr<Row>> rows;
    PopupLauncher popups; // last: boxes still open are closed before the controls go

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VocalEffectCard)
};

} // namespace nuvela::ui
