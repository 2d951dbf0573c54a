#pragma once

#include "engine/DelayStage.h"
#include "engine/MultibandLimiter.h"
#include "engine/PublishedValues.h"
#include "engine/ReverbStage.h"
#include "engine/TenBandEq.h"

namespace nuvela
{

// Everything the voice chain needs for one block, in the units the user sets
// (dB, Hz, ms, percent, style and mode indices). Filled once per block by
// whoever owns the controls; the chain reads nothing else.
struct VoiceChainSettings
{
    // A module's own band limit: low and high cut in Hz.
    struct BandCut
    {
        float lowHz = 20.0f;
        float highHz = 20000.0f;
    };

    struct Cleanup
    {
        bool on = false;
        float cutoffHz = 80.0f;
        float gainDb = 0.0f;
        BandCut cut;
    };

    struct Compressor
    {
        bool on = false;
        float thresholdDb = -18.0f;
        float ratio = 3.0f;
        float makeupDb = 0.0f;
        BandCut cut;
    };

    struct DeEsser
    {
        bool on = false;
        float amountDb = 0.0f;
        float frequencyHz = 6500.0f;
        float rangeHz = 4000.0f;
        float threshold = 0.0f;
        BandCut cut;
    };

    struct Saturation
    {
        bool on = false;
        float mixPercent = 0.0f;
        float drive = 0.0f;
        float toneDb = 0.0f;
        BandCut cut;
    };

    struct Delay
    {
        bool on = false;
        float mixPercent = 0.0f;
        float timeMs = 0.0f;
        float feedbackPercent = 0.0f;
        int style = 0;
        int mode = 0;
        float ceilingDb = 0.0f;
        bool wetLimiterOn = false;
        DelayStage::Ducking ducking;
        BandCut cut;
    };

    struct Reverb
    {
        bool on = false;
        float mixPercent = 0.0f;
        float size = 0.0f;
        float decaySeconds = 0.0f;
        int style = 0;
        int mode = 0;
        float ceilingDb = 0.0f;
        bool wetLimiterOn = false;
        ReverbStage::Ducking ducking;
        BandCut cut;
    };

    struct Exciter
    {
        bool on = false;
        float amount = 0.0f;
        float toneHz = 5200.0f;
        float mixPercent = 0.0f;
        int style = 0;
    };

    struct VoiceCharacter
    {
        bool on = false;
        float warmthDb = 0.0f;
        float presenceDb = 0.0f;
        float airDb = 0.0f;
    };

    struct SmartS
    {
        bool on = false;
        float amountDb = 0.0f;
        float sensitivity = 0.0f; // linear band level
        float focusHz = 6500.0f;
    };

    struct Consonant
    {
        bool on = false;
        float amountPercent = 0.0f;
        float sensitivityDb = -30.0f;
        float focusHz = 5200.0f;
    };

    struct PhraseLevel
    {
        bool on = false;
        float targetDb = -18.0f;
        float maxGainDb = 6.0f;
        float speedMs = 300.0f;
    };

    // The ten-band EQ as set (frequencies not yet limited to the rate) and
    // its dynamic cut.
    struct MasterEq
    {
        bool on = false;
        TenBandEq::Settings bands{};
        bool dynamicOn = false;
        float dynamicThresholdDb = 0.0f;
        float dynamicRangeDb = 0.0f;

        // The bands as the filter runs them at a rate; with `levels`, each
        // band loses the dynamic cut its analysis band's published level
        // gives (when the dynamic EQ is on).
        TenBandEq::Settings resolved(double sampleRate, const PublishedValues* levels) const noexcept;
    };

    struct MasterColour
    {
        bool on = false;
        float lowDb = 0.0f;
        float midDb = 0.0f;
        float highDb = 0.0f;
        float harmonicsPercent = 0.0f;
        float mixPercent = 0.0f;
    };

    bool powered = true;
    bool soloMaster = false;
    Cleanup cleanup;
    Compressor compressor;
    DeEsser deEsser;
    Saturation saturation;
    Delay delay;
    Reverb reverb;
    Exciter exciter;
    VoiceCharacter voiceCharacter;
    SmartS smartS;
    Consonant consonant;
    PhraseLevel phraseLevel;
    MasterEq masterEq;
    MasterColour masterColour;
    float outputGainDb = 0.0f;
    bool outputMono = false;
    bool multibandLimiterOn = false;
    MultibandLimiter::Settings multibandLimiter;
};

} // namespace nuvela
