#pragma once

#include "plugin/Parameters.h"
#include "ui/popups/PopupLauncher.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// The delay's or reverb's advanced controls: style, stereo mode, ducking
// against the voice, a limiter on the wet signal and the tail's recovery,
// over a diagram of the wet level in time.
class EffectFXPopup : public ParameterPopup
{
public:
    struct Ids
    {
        Param style, duck, ceiling, tail, mode, duckSwitch, wetLimiterSwitch;
    };
    EffectFXPopup(juce::AudioProcessorValueTreeState& tree, const Ids& ids, const juce::String& cardTitle);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void releaseAttachments() override;
    // The look the style and mode lists (and their menus) draw with, set to
    // the palette's menu colours; nullptr for the framework's.
    void setListLook(juce::LookAndFeel* look);

    // The diagram's wet level (0..1) at time t (0..1) for the given settings.
    static float wetLevel(float t, float depth, float ceilingGain, bool limiter, float release) noexcept;

    juce::ComboBox& styleList() noexcept { return style; }
    juce::ComboBox& modeList() noexcept { return mode; }
    juce::TextButton& duckingToggle() noexcept { return ducking; }
    juce::TextButton& wetLimiterToggle() noexcept { return wetLimiter; }
    ParameterSlider& duckingKnob() noexcept { return duckKnob; }
    ParameterSlider& ceilingKnob() noexcept { return ceilKnob; }
    ParameterSlider& tailKnob() noexcept { return tailKnobSlider; }

private:
    juce::Label title, duckCaption, ceilingCaption, tailCaption;
    juce::ComboBox style, mode;
    juce::TextButton ducking, wetLimiter;
    ParameterSlider duckKnob, ceilKnob, tailKnobSlider;
    std::vector<std::unique_ptr<juce::ComboBoxParameterAttachment>> listAttachments;
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> knobAttachments;
};

} // namespace nuvela::ui
