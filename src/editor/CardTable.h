/*
 * Describes the 18 module cards as compile-time rows: the page each card sits on, the CardConfig
 * that lays out its title, power switch and knobs, and the CardDisplay that says how its summary
 * value, glow and extra amount are computed. Builder functions in cards put these pieces together.
 * kCards is ordered by CardId, so cardRow is a direct array lookup, and the static_assert at the
 * end checks that ordering.
 */
#pragma once

#include "editor/Page.h"
#include "engine/PublishedValues.h"
#include "ui/cards/CardConfig.h"

#include <array>

namespace nuvela::editor
{

// The 18 module cards, in the editor's order.
enum class CardId
{
    // The enumerator order is the row order of kCards, which cardRow uses as an index, so a new
    // card goes at the same place in both.
    cleanup,
    compressor,
    deEsser,
    saturation,
    delay,
    reverb,
    eqLow,
    eqLowMid,
    eqMid,
    eqPresence,
    eqAir,
    limiter,
    exciter,
    voiceCharacter,
    smartS,
    phraseLevel,
    consonants,
    // The only card whose row sets switchesMasterSection.
    master
};
// kCards is sized by this, so it must equal the number of enumerators and rows.
inline constexpr int kNumCards = 18;

// What a card shows on each refresh tick: its main setting (0..1), the
// activity it glows with and its extra amount in dB (0..18).
struct CardDisplay
{
    // Chooses how the 0..1 main setting is computed from the fields below.
    enum class Value
    {
        fixed,           // fixedValue
        // Cleanup uses 40 and 210, so a high pass at 145 Hz shows (145 - 40) / 210 = 0.5.
        plainRange,      // (plain value of params[0] - low) / span
        meanOfNormalised // the mean of the three parameters' normalised values, in order
    };
    enum class Activity
    {
        voiceInput,  // the input level, -60..-15 dBFS as 0..1
        masterColour // the master colour stage's own activity
    };
    enum class Extra
    {
        none,
        parameter, // the plain value of extraParam
        // Phrase level uses a scale of 1 with magnitude on, so a gain of -3 shows as 3.
        published  // extraSource × extraScale, its magnitude when extraMagnitude
    };

    // Defaults give a fixed 0.45 with the input-level glow and no extra, which is what eqBandRow
    // relies on.
    Value value = Value::fixed;
    float fixedValue = 0.45f;
    // Param::count marks an unused slot; plainRange uses only the first.
    std::array<Param, 3> params{Param::count, Param::count, Param::count};
    // Read only for plainRange.
    float low = 0.0f, span = 1.0f;
    Activity activity = Activity::voiceInput;
    Extra extra = Extra::none;
    Param extraParam = Param::count;
    // A pointer to a member of PublishedValues, naming which published value feeds the extra; it
    // stays null unless extra is published.
    PublishedValues::Value PublishedValues::*extraSource = nullptr;
    float extraScale = 1.0f;
    bool extraMagnitude = false;
};

// One card: what it is, where it goes and what it shows.
struct CardRow
{
    CardId id;
    Page page;
    ui::CardConfig card;
    CardDisplay display;
    // Only the master row sets this.
    bool switchesMasterSection = false; // its power switch is the master-section switch
};

namespace cards
{
using P = Param;
using ui::CardConfig;
using ui::SignalShape;

// Only the value changes; activity and extra keep their defaults.
constexpr CardDisplay fixed(float value)
{
    CardDisplay d;
    d.fixedValue = value;
    return d;
}

// The two unused parameter slots stay at Param::count.
constexpr CardDisplay plainRange(P p, float low, float span)
{
    CardDisplay d;
    d.value = CardDisplay::Value::plainRange;
    d.params = {p, P::count, P::count};
    d.low = low;
    d.span = span;
    return d;
}

constexpr CardDisplay meanOf(P a, P b, P c)
{
    CardDisplay d;
    d.value = CardDisplay::Value::meanOfNormalised;
    d.params = {a, b, c};
    return d;
}

// Takes the display by value and returns the changed copy, so it can wrap any builder's result.
constexpr CardDisplay withExtra(CardDisplay d, P p)
{
    d.extra = CardDisplay::Extra::parameter;
    d.extraParam = p;
    return d;
}

// Scale defaults to 1 and magnitude to off; the voice character card passes 12.
constexpr CardDisplay withExtra(CardDisplay d, PublishedValues::Value PublishedValues::*source,
                                float scale = 1.0f, bool magnitude = false)
{
    d.extra = CardDisplay::Extra::published;
    d.extraSource = source;
    d.extraScale = scale;
    d.extraMagnitude = magnitude;
    return d;
}

// Three knobs plus the low and high cut parameters of module 0..5, the same module numbers whose
// cuts the factory chains write; eqPopup makes those cuts reachable from the card.
constexpr CardConfig effectCard(const char* title, P power, P k1, const char* c1, P k2, const char* c2, P k3,
                                const char* c3, int module)
{
    CardConfig s{title, power, {{{k1, c1}, {k2, c2}, {k3, c3}}}};
    s.eqLowCut = moduleCutParam(module, false);
    s.eqHighCut = moduleCutParam(module, true);
    s.eqPopup = true;
    return s;
}

// The delay and reverb cards' extra controls, copied field by field onto the CardConfig by
// withSpace.
struct SpaceParams
{
    P adaptive, style, duck, ceiling, tail, mode, duckOn, wetLimiterOn;
};

// Also sets the card's live signal shape; the other CardConfig fields pass through unchanged.
constexpr CardConfig withSpace(CardConfig s, const SpaceParams& p, SignalShape signal)
{
    s.adaptive = p.adaptive;
    s.style = p.style;
    s.duck = p.duck;
    s.ceiling = p.ceiling;
    s.tail = p.tail;
    s.mode = p.mode;
    s.duckOn = p.duckOn;
    s.wetLimiterOn = p.wetLimiterOn;
    s.signal = signal;
    return s;
}

// Two knobs, frequency and gain, under the band's own power switch, with no cut parameters.
constexpr CardConfig eqBandCard(const char* title, int band)
{
    return {title,
            eqBandParam(band, EqField::on),
            {{{eqBandParam(band, EqField::freq), "FREQ"}, {eqBandParam(band, EqField::gain), "GAIN"}}}};
}

// Seven knobs; globalButton marks it as the only card built with that button.
constexpr CardConfig limiterCard()
{
    CardConfig s{"LIMITADOR MULTIBANDA",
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

// Its style parameter is shown as a list rather than the style control the space cards use.
constexpr CardConfig exciterCard()
{
    CardConfig s{
        "EXCITADOR ARMONICO",
        P::exciterOn,
        {{{P::exciterAmount, "ARMONICOS"}, {P::exciterTone, "TONE \xc2\xb7 Hz"}, {P::exciterMix, "MIX"}}}};
    s.style = P::exciterStyle;
    s.styleList = true;
    return s;
}

// The intelligence page's cards: violet, with a live line of their own.
constexpr CardConfig adaptiveCard(const char* title, P power, P k1, const char* c1, P k2, const char* c2,
                                  P k3, const char* c3, SignalShape signal, float titleHeight = 20.0f)
{
    CardConfig s{title, power, {{{k1, c1}, {k2, c2}, {k3, c3}}}};
    s.signal = signal;
    s.titleHeight = titleHeight;
    s.violet = true;
    return s;
}

constexpr CardConfig masterCard()
{
    // The power switch is soloMasterOn, the parameter the master-section store logic checks.
    CardConfig s{"MASTER PRINCIPAL",
                 P::soloMasterOn,
                 {{{P::masterColorLow, "GRAVES"},
                   {P::masterColorMid, "MEDIOS"},
                   {P::masterColorHigh, "AGUDOS"},
                   {P::masterColorHarmonics, "ARMONICOS"},
                   {P::masterColorMix, "MIX"}}}};
    // Its knob row sits lower, its captions higher.
    s.knobRowTop = 101.0f;
    s.labelOffset = -16.0f;
    // Text shown on the power switch, matching what switchMasterSection does on switching on.
    s.powerTooltip = "Usa esta seccion en el bus master principal. Al activarla, apaga los modulos vocales "
                     "y deja la cadena de master activa.";
    return s;
}

// Every EQ band card shows the default fixed 0.45 and the input-level glow.
constexpr CardRow eqBandRow(CardId id, const char* title, int band)
{
    return {id, Page::eq, eqBandCard(title, band), fixed(0.45f)};
}

// Fields follow SpaceParams order: adaptive, style, duck, ceiling, tail, mode, duckOn,
// wetLimiterOn.
inline constexpr SpaceParams kDelayParams{P::smartDelayOn, P::delayStyle,       P::delayDuck,
                                          P::delayCeiling, P::delayTail,        P::delayMode,
                                          P::delayDuckOn,  P::delayWetLimiterOn};
inline constexpr SpaceParams kReverbParams{P::smartReverbOn, P::reverbStyle,       P::reverbDuck,
                                           P::reverbCeiling, P::reverbTail,        P::reverbMode,
                                           P::reverbDuckOn,  P::reverbWetLimiterOn};
} // namespace cards

// One row per CardId in enumerator order. The knob layout, module number and display builder of
// each row must agree with each other.
inline constexpr std::array<CardRow, kNumCards> kCards{{
    {CardId::cleanup, Page::effects,
     cards::effectCard("LIMPIEZA", Param::highPassOn, Param::highPassFreq, "CUT", Param::eqHighPassHigh,
                       "FREQ", Param::highPassGain, "GAIN", 0),
     cards::plainRange(Param::highPassFreq, 40.0f, 210.0f)},
    {CardId::compressor, Page::effects,
     cards::effectCard("COMPRESOR", Param::compressorOn, Param::compressorThreshold, "THRESHOLD",
                       Param::compressorRatio, "RATIO", Param::compressorMakeup, "GAIN", 1),
     cards::plainRange(Param::compressorRatio, 1.0f, 11.0f)},
    {CardId::deEsser, Page::effects,
     cards::effectCard("DE-ESSER", Param::deEsserOn, Param::deEsserFreq, "FREQ", Param::deEsserAmount, "SENS",
                       Param::deEsserRange, "RANGE", 2),
     cards::plainRange(Param::deEsserAmount, 0.0f, 18.0f)},
    {CardId::saturation, Page::effects,
     cards::effectCard("SATURACION", Param::saturationOn, Param::saturationDrive, "DRIVE",
                       Param::saturationTone, "TONE", Param::saturationMix, "MIX", 3),
     cards::plainRange(Param::saturationDrive, 1.0f, 11.0f)},
    {CardId::delay, Page::effects,
     cards::withSpace(cards::effectCard("DELAY", Param::delayOn, Param::delayTime, "TIME",
                                        Param::delayFeedback, "FEEDBACK", Param::delayMix, "MIX", 4),
                      cards::kDelayParams, ui::SignalShape::delay),
     cards::withExtra(cards::plainRange(Param::delayMix, 0.0f, 100.0f), Param::delayDuck)},
    {CardId::reverb, Page::effects,
     cards::withSpace(cards::effectCard("REVERB", Param::reverbOn, Param::reverbSize, "SIZE",
                                        Param::reverbDecay, "DECAY", Param::reverbMix, "MIX", 5),
                      cards::kReverbParams, ui::SignalShape::reverb),
     cards::withExtra(cards::plainRange(Param::reverbMix, 0.0f, 100.0f), Param::reverbDuck)},
    cards::eqBandRow(CardId::eqLow, "GRAVE", 1),
    cards::eqBandRow(CardId::eqLowMid, "MEDIO GRAVE", 2),
    cards::eqBandRow(CardId::eqMid, "MEDIOS", 3),
    cards::eqBandRow(CardId::eqPresence, "PRESENCIA", 4),
    cards::eqBandRow(CardId::eqAir, "AIRE", 5),
    {CardId::limiter, Page::limiter, cards::limiterCard(), cards::fixed(0.35f)},
    {CardId::exciter, Page::harmonics, cards::exciterCard(),
     cards::plainRange(Param::exciterAmount, 0.0f, 100.0f)},
    {CardId::voiceCharacter, Page::intelligence,
     cards::adaptiveCard("CARACTER VOCAL", Param::voiceCharacterOn, Param::voiceWarmth, "CALIDEZ",
                         Param::voicePresence, "PRESENCIA", Param::voiceAir, "AIRE",
                         ui::SignalShape::voiceCharacter),
     cards::withExtra(cards::meanOf(Param::voicePresence, Param::voiceWarmth, Param::voiceAir),
                      &PublishedValues::voiceCharacterActivity, 12.0f)},
    {CardId::smartS, Page::intelligence,
     cards::adaptiveCard("CONTROL INTELIGENTE DE S", Param::smartSOn, Param::smartSAmount, "REDUCCION",
                         Param::smartSSensitivity, "SENS", Param::smartSFocus, "FOCO",
                         ui::SignalShape::smartS, 17.0f),
     cards::withExtra(cards::meanOf(Param::smartSAmount, Param::smartSSensitivity, Param::smartSFocus),
                      &PublishedValues::smartSReduction)},
    {CardId::phraseLevel, Page::intelligence,
     cards::adaptiveCard("NIVEL AUTOMATICO", Param::phraseLevelOn, Param::phraseTarget, "OBJETIVO",
                         Param::phraseMaxGain, "MAX GAIN", Param::phraseSpeed, "VELOCIDAD",
                         ui::SignalShape::phraseLevel),
     cards::withExtra(cards::meanOf(Param::phraseMaxGain, Param::phraseTarget, Param::phraseSpeed),
                      &PublishedValues::phraseLevelGain, 1.0f, true)},
    {CardId::consonants, Page::intelligence,
     cards::adaptiveCard("CONTROL DE CONSONANTES", Param::consonantOn, Param::consonantAmount, "CANTIDAD",
                         Param::consonantSensitivity, "UMBRAL", Param::consonantFocus, "FOCO",
                         ui::SignalShape::consonants, 17.0f),
     cards::withExtra(
         cards::meanOf(Param::consonantSensitivity, Param::consonantAmount, Param::consonantFocus),
         &PublishedValues::consonantReduction)},
    {CardId::master, Page::master, cards::masterCard(),
     []
     {
         // Shows the mix over 0..100, but glows with the master colour stage's activity instead of
         // the input level.
         auto d = cards::plainRange(Param::masterColorMix, 0.0f, 100.0f);
         d.activity = CardDisplay::Activity::masterColour;
         return d;
     }(),
     true},
}};

// Valid for every enumerator, because each row sits at its id's index.
constexpr const CardRow& cardRow(CardId id) noexcept
{
    return kCards[static_cast<size_t>(id)];
}

// Every row sits at its own id's place.
static_assert(
    []
    {
        // Fails the build if any row's id differs from its position in kCards.
        for (size_t i = 0; i < kCards.size(); ++i)
            if (static_cast<size_t>(kCards[i].id) != i)
                return false;
        return true;
    }());

} // namespace nuvela::editor
