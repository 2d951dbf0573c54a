#pragma once

#include "plugin/Parameters.h"
#include "ui/popups/PopupLauncher.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::ui
{

// "EQ DEL EFECTO": a module's own low and high cut, two knobs over a drawing
// of the band they leave.
class EffectEQPopup : public ParameterPopup
{
public:
    EffectEQPopup(juce::AudioProcessorValueTreeState& tree, Param lowCut, Param highCut);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void releaseAttachments() override { attachments.clear(); }

    // The band-pass shape's height (0..1) at frequency f for the given cuts.
    static float response(float f, float lowCut, float highCut) noexcept;

    ParameterSlider& lowCutKnob() noexcept { return lowKnob; }
    ParameterSlider& highCutKnob() noexcept { return highKnob; }

private:
    juce::Label title, lowCaption, highCaption;
    ParameterSlider lowKnob, highKnob;
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> attachments;
};

} // namespace nuvela::ui
