#pragma once

#include "fit/VoiceFit.h"

#include <juce_core/juce_core.h>

namespace nuvela::fit
{

// What the voice fit says: the fit button, the status line and the ten
// recommendation buttons.
inline constexpr const char* kFitButtonText = "AJUSTAR\nA MI VOZ";
inline constexpr const char* kFitButtonBusyText = "ANALIZANDO\nVOZ...";
inline constexpr const char* kFitIdleMessage = "Reproduce tu voz en el DAW y pulsa AJUSTAR A MI VOZ.";
inline constexpr const char* kNoVoiceMessage = "No detecto voz. Reproduce una frase y vuelve a pulsar.";
inline constexpr const char* kFitStartMessage =
    "Analizando voz durante 3 s. Opcional: enruta la instrumental a Reference/Sidechain.";

juce::String fitProgressMessage(int percent);
juce::String fitCompletionMessage(const VoiceFitMeasures& m);
// "Nivel -20.0 dBFS; graves ..." : the measurement in one sentence.
juce::String fitSummary(const VoiceFitMeasures& m);
// "VOZ 1 · RECOMENDADO" ... "VOZ 10 · VOZ ABIERTA · MEDIDA".
juce::String recommendationText(int index, const VoiceFitMeasures& m);
juce::String recommendationTooltip(const VoiceFitMeasures& m);
juce::String variantAppliedMessage(int index);

} // namespace nuvela::fit
