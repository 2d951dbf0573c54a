#include "editor/VoiceFitControls.h"

#include "editor/VoiceFitTexts.h"
#include "engine/PublishedValues.h"

namespace nuvela::editor
{

VoiceFitControls::VoiceFitControls(juce::AudioProcessorValueTreeState& parameters,
                                   const PublishedValues& values, ui::CircularActionButton& button,
                                   std::array<ui::RecommendationButton, 10>& recommendations,
                                   juce::Label& statusLabel, std::function<void()> onLayoutChange)
    : tree(parameters), published(values), fitButton(button), buttons(recommendations), status(statusLabel),
      relayout(std::move(onLayoutChange))
{
    fitButton.setButtonText(kFitButtonText);
    status.setText(kFitIdleMessage, juce::dontSendNotification);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].onClick = [this, i] { applyVoiceVariant(int(i)); };
}

void VoiceFitControls::startVoiceFit(float animationPhase)
{
    if (!fit.start(published.inputLevel.load(std::memory_order_relaxed)))
    {
        status.setText(kNoVoiceMessage, juce::dontSendNotification);
        return;
    }
    relayout(); // hides the buttons: the old result cannot be applied any more
    fitButton.setButtonText(kFitButtonBusyText);
    fitButton.busy = true;
    fitButton.busyPhase = animationPhase;
    fitButton.progress = 0.0f;
    fitButton.repaint();
    status.setText(kFitStartMessage, juce::dontSendNotification);
}

void VoiceFitControls::voiceFitTick()
{
    if (!fit.running())
        return;
    if (fit.tick(VoiceFitSample::read(published)))
        finish();
    else
        status.setText(fitProgressMessage(fit.progressPercent()), juce::dontSendNotification);
}

void VoiceFitControls::finish()
{
    fitButton.setButtonText(kFitButtonText);
    applyParameterWrites(tree, fit.baseFit());

    const auto& m = fit.measures();
    const auto tooltip = recommendationTooltip(m);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i].setButtonText(recommendationText(int(i), m));
        buttons[i].setTooltip(tooltip);
        buttons[i].setTitle(recommendationText(int(i), m));
    }
    relayout();
    status.setText(fitCompletionMessage(m), juce::dontSendNotification);
}

void VoiceFitControls::applyVoiceVariant(int index)
{
    const auto writes = fit.variant(index);
    if (writes.empty())
        return;
    applyParameterWrites(tree, writes);
    status.setText(variantAppliedMessage(index), juce::dontSendNotification);
}

} // namespace nuvela::editor
