/*
 * Drives a voice fit from the editor side. startVoiceFit begins a measurement from the published
 * input level, and voiceFitTick feeds it one published sample per refresh tick until it reports
 * completion. finish then writes the base fit as one undo step and relabels the ten recommendation
 * buttons, and each of those buttons applies its variant as a further undo step. The fit button's
 * text, the status label and relayout are driven from here; the page reads running and progress
 * for drawing.
 */
#include "editor/VoiceFitControls.h"

#include "engine/PublishedValues.h"
#include "fit/VoiceFitTexts.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::editor
{

VoiceFitControls::VoiceFitControls(VelmoraAudioProcessor& processor, ui::CircularActionButton& button,
                                   std::array<ui::RecommendationButton, 10>& recommendations,
                                   juce::Label& statusLabel, std::function<void()> onLayoutChange)
    : tree(processor.parameters), published(processor.published), history(processor.history),
      fitButton(button), buttons(recommendations), status(statusLabel), relayout(std::move(onLayoutChange))
{
    fitButton.setButtonText(fit::kFitButtonText);
    status.setText(fit::kFitIdleMessage, juce::dontSendNotification);
    // Each button captures its own index, so button i applies variant i.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].onClick = [this, i] { applyVoiceVariant(int(i)); };
}

void VoiceFitControls::startVoiceFit(float animationPhase)
{
    // When the measurement refuses to start at the current input level, the status says so and
    // nothing else here changes.
    if (!measurement.start(published.inputLevel.load(std::memory_order_relaxed)))
    {
        status.setText(fit::kNoVoiceMessage, juce::dontSendNotification);
        return;
    }
    relayout(); // hides the buttons: the old result cannot be applied any more
    fitButton.setButtonText(fit::kFitButtonBusyText);
    fitButton.busy = true;
    fitButton.busyPhase = animationPhase;
    fitButton.progress = 0.0f;
    fitButton.repaint();
    status.setText(fit::kFitStartMessage, juce::dontSendNotification);
}

void VoiceFitControls::voiceFitTick()
{
    if (!measurement.running())
        return;
    // tick returns true on the sample that completes the measurement; until then the status shows
    // the progress percentage.
    if (measurement.tick(fit::VoiceFitSample::read(published)))
        finish();
    else
        status.setText(fit::fitProgressMessage(measurement.progressPercent()), juce::dontSendNotification);
}

void VoiceFitControls::finish()
{
    fitButton.setButtonText(fit::kFitButtonText);
    {
        // The Action lives for the braced block, so all the base fit's writes form one undo step,
        // closed before the buttons are relabelled.
        const UndoHistory::Action step(history);
        fit::applyParameterWrites(tree, measurement.baseFit());
    }

    const auto& m = measurement.measures();
    const auto tooltip = fit::recommendationTooltip(m);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i].setButtonText(fit::recommendationText(int(i), m));
        buttons[i].setTooltip(tooltip);
        buttons[i].setTitle(fit::recommendationText(int(i), m));
    }
    relayout();
    status.setText(fit::fitCompletionMessage(m), juce::dontSendNotification);
}

void VoiceFitControls::applyVoiceVariant(int index)
{
    const auto writes = measurement.variant(index);
    if (writes.empty())
        return;
    // Reached only when the variant has writes; an empty list returns before any undo step is
    // opened or the status is touched.
    const UndoHistory::Action step(history);
    fit::applyParameterWrites(tree, writes);
    status.setText(fit::variantAppliedMessage(index), juce::dontSendNotification);
}

} // namespace nuvela::editor
