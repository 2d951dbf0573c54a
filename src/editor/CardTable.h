#pragma once

#include "editor/EditorPages.h"
#include "ui/CardConfig.h"

#include <array>

namespace nuvela::editor
{

// The 18 module cards in the editor's order.
inline constexpr int kNumCards = 18;
inline constexpr int kMasterCard = 17;

namespace cards
{
using P = Param;
using ui::CardConfig;

constexpr CardConfig effectCard(const char* title, P power, P k1, const char* c1, P k2, const char* c2, P k3,
                                const char* c3, int module)
{
    CardConfig s{title, kEffectsPage, power, {{{k1, c1}, {k2, c2}, {k3, c3}}}};
    s.eqLowCut = moduleCutParam(module, false);
    s.eqHighCut = moduleCutParam(module, true);
    s.eqPopup = true;
    return s;
}

constexpr CardConfig withSpace(CardConfig s, P adaptive, P style, P duck, P ceiling, P tail, P mode)
{
    s.adaptive = adaptive;
    s.style = style;
    s.duck = duck;
    s.ceiling = ceiling;
    s.tail = tail;
    s.mode = mode;
    return s;
}

constexpr CardConfig eqBandCard(const char* title, int band)
{
    return {title,
            kEqPage,
            eqBandParam(band, EqField::on),
            {{{eqBandParam(band, EqField::freq), "FREQ"}, {eqBandParam(band, EqField::gain), "GAIN"}}}};
}

constexpr CardConfig limiterCard()
{
    CardConfig s{"LIMITADOR MULTIBANDA",
                 kLimiterPage,
                 P::multibandLimiterOn,
                 {{{P::limiterLow, "GRAVES"},
                   {P::limiterMid, "MEDIOS"},
                   {P::limiterHigh, "AGUDOS"},
                   {P::limiterMasterCeiling, "GLOBAL \xc2\xb7 dB"},
                   {P::limiterXoverLow, "XOVER 1"},
                   {P::limiterXoverHigh, "XOVER 2"},
                   {P::limiterRelease, "RELEASE"}}}};
    s.globalButton = true;
    return s;
}

constexpr CardConfig exciterCard()
{
    CardConfig s{
        "EXCITADOR ARMONICO",
        kHarmonicsPage,
        P::exciterOn,
        {{{P::exciterAmount, "ARMONICOS"}, {P::exciterTone, "TONE \xc2\xb7 Hz"}, {P::exciterMix, "MIX"}}}};
    s.style = P::exciterStyle;
    return s;
}

constexpr CardConfig threeKnobCard(const char* title, int page, P power, P k1, const char* c1, P k2,
                                   const char* c2, P k3, const char* c3)
{
    return {title, page, power, {{{k1, c1}, {k2, c2}, {k3, c3}}}};
}
} // namespace cards

inline constexpr std::array<ui::CardConfig, kNumCards> kCards{{
    cards::effectCard("LIMPIEZA", Param::highPassOn, Param::highPassFreq, "CUT", Param::eqHighPassHigh,
                      "FREQ", Param::highPassGain, "GAIN", 0),
    cards::effectCard("COMPRESOR", Param::compressorOn, Param::compressorThreshold, "THRESHOLD",
                      Param::compressorRatio, "RATIO", Param::compressorMakeup, "GAIN", 1),
    cards::effectCard("DE-ESSER", Param::deEsserOn, Param::deEsserFreq, "FREQ", Param::deEsserAmount, "SENS",
                      Param::deEsserRange, "RANGE", 2),
    cards::effectCard("SATURACION", Param::saturationOn, Param::saturationDrive, "DRIVE",
                      Param::saturationTone, "TONE", Param::saturationMix, "MIX", 3),
    cards::withSpace(cards::effectCard("DELAY", Param::delayOn, Param::delayTime, "TIME",
                                       Param::delayFeedback, "FEEDBACK", Param::delayMix, "MIX", 4),
                     Param::smartDelayOn, Param::delayStyle, Param::delayDuck, Param::delayCeiling,
                     Param::delayTail, Param::delayMode),
    cards::withSpace(cards::effectCard("REVERB", Param::reverbOn, Param::reverbSize, "SIZE",
                                       Param::reverbDecay, "DECAY", Param::reverbMix, "MIX", 5),
                     Param::smartReverbOn, Param::reverbStyle, Param::reverbDuck, Param::reverbCeiling,
                     Param::reverbTail, Param::reverbMode),
    cards::eqBandCard("GRAVE", 1),
    cards::eqBandCard("MEDIO GRAVE", 2),
    cards::eqBandCard("MEDIOS", 3),
    cards::eqBandCard("PRESENCIA", 4),
    cards::eqBandCard("AIRE", 5),
    cards::limiterCard(),
    cards::exciterCard(),
    cards::threeKnobCard("CARACTER VOCAL", kIntelligencePage, Param::voiceCharacterOn, Param::voiceWarmth,
                         "CALIDEZ", Param::voicePresence, "PRESENCIA", Param::voiceAir, "AIRE"),
    cards::threeKnobCard("CONTROL INTELIGENTE DE S", kIntelligencePage, Param::smartSOn, Param::smartSAmount,
                         "REDUCCION", Param::smartSSensitivity, "SENS", Param::smartSFocus, "FOCO"),
    cards::threeKnobCard("NIVEL AUTOMATICO", kIntelligencePage, Param::phraseLevelOn, Param::phraseTarget,
                         "OBJETIVO", Param::phraseMaxGain, "MAX GAIN", Param::phraseSpeed, "VELOCIDAD"),
    cards::threeKnobCard("CONTROL DE CONSONANTES", kIntelligencePage, Param::consonantOn,
                         Param::consonantAmount, "CANTIDAD", Param::consonantSensitivity, "UMBRAL",
                         Param::consonantFocus, "FOCO"),
    {"MASTER PRINCIPAL",
     kMasterPage,
     Param::soloMasterOn,
     {{{Param::masterColorLow, "GRAVES"},
       {Param::masterColorMid, "MEDIOS"},
       {Param::masterColorHigh, "AGUDOS"},
       {Param::masterColorHarmonics, "ARMONICOS"},
       {Param::masterColorMix, "MIX"}}}},
}};

static_assert(kCards[kMasterCard].power == Param::soloMasterOn);

// The cards of the intelligence page, whose colours stay violet whatever the palette.
constexpr bool isAdaptiveCard(int index) noexcept
{
    return kCards[static_cast<size_t>(index)].page == kIntelligencePage;
}

} // namespace nuvela::editor
