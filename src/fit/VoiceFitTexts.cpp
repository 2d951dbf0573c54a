/*
 * Builds the Spanish texts of the voice fit from a completed VoiceFitMeasures: progress and
 * completion lines, a one-sentence summary, the ten recommendation labels with their tooltip, and
 * the message after a variant is applied. Numbers on buttons go through fmt0 and those in
 * sentences through fmt1; the tooltip reuses fitSummary, so both show the same figures.
 */
#include "fit/VoiceFitTexts.h"

namespace nuvela::fit
{
namespace
{
// The framework's default float text (six significant digits, no trailing zeros).
juce::String fmt0(float x)
{
    return juce::String(x);
}

juce::String fmt1(float x)
{
    // One decimal place, so a mean level of -20.04 reads "-20.0".
    return juce::String(x, 1);
}

juce::String label(int index, const VoiceFitMeasures& m)
{
    switch (index)
    {
    case 0:
        return "RECOMENDADO";
    case 1:
        return "GRAVES " + fmt0(m.bassTilt) + " dB";
    case 2:
        return "SIBILANCIA " + fmt0(m.sibilance) + " dB";
    case 3:
        return "DINAMICA " + fmt0(m.variation) + " dB";
    case 4:
        // Chooses by the mean of bass minus level: -10 gives "CALIDEZ CONTROLADA", -16 gives
        // "CALIDEZ NATURAL".
        return m.bass > -14.0f ? "CALIDEZ CONTROLADA" : "CALIDEZ NATURAL";
    case 5:
        return "PRESENCIA " + fmt0(m.presenceTilt) + " dB";
    case 6:
        return "AIRE " + fmt0(m.airTilt) + " dB";
    case 7:
        return "BALANCE DE ESPECTRO";
    case 8:
        return juce::String::fromUTF8("VOZ CERCANA \xc2\xb7 MEDIDA");
    // Index 9 and any index outside 0..8 land here.
    default:
        return juce::String::fromUTF8("VOZ ABIERTA \xc2\xb7 MEDIDA");
    }
}
} // namespace

juce::String fitProgressMessage(int percent)
{
    return "Escuchando y analizando tu voz en vivo... " + juce::String(percent) + "%";
}

juce::String fitCompletionMessage(const VoiceFitMeasures& m)
{
    // The level-comparison message is shown only when a Reference mean above -80 dBFS was
    // measured.
    if (m.hasInstrumental())
        return "Analisis completado: voz " + fmt1(m.level) + " dBFS; instrumental " + fmt1(m.instrumental) +
               " dBFS. Ajuste de mezcla orientativo aplicado a las recomendaciones.";
    return "Analisis completado: 10 cadenas adaptadas al nivel y espectro promedio de tu voz. Enruta la "
           "instrumental a Reference/Sidechain para comparar niveles.";
}

juce::String fitSummary(const VoiceFitMeasures& m)
{
    return "Nivel " + fmt1(m.level) + " dBFS; graves " + fmt1(m.bassTilt) + " dB; presencia " +
           fmt1(m.presenceTilt) + " dB; aire " + fmt1(m.airTilt) + " dB; sibilancia " + fmt1(m.sibilance) +
           " dB; variacion " + fmt1(m.variation) + " dB.";
}

juce::String recommendationText(int index, const VoiceFitMeasures& m)
{
    // Indices are zero-based, so index 0 shows as "VOZ 1" and 9 as "VOZ 10".
    return "VOZ " + juce::String(index + 1) + juce::String::fromUTF8(" \xc2\xb7 ") + label(index, m);
}

juce::String recommendationTooltip(const VoiceFitMeasures& m)
{
    return "Cadena calculada para este analisis. " + fitSummary(m);
}

juce::String variantAppliedMessage(int index)
{
    // Out-of-range indices are clamped: -3 names the first variant, 12 the last.
    const auto& name = kVoiceVariants[size_t(std::clamp(index, 0, int(kVoiceVariants.size()) - 1))].name;
    return juce::String::fromUTF8(name.data(), int(name.size())) +
           " aplicada con ajustes calculados para tu voz.";
}

} // namespace nuvela::fit
