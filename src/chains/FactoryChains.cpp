/*
 * Turns a factory chain number into parameter writes and finds chains by number or name.
 * applyFactoryChain picks a record, derives each value from it with per-chain overrides and writes
 * through writeParameter. It then turns on the EQ, limiter and module switches. Last, it calls
 * rewriteMasterSectionStore, so that if the master section is on, switching it off later brings
 * back the chain's switches.
 */
#include "chains/FactoryChains.h"

#include "chains/FactoryChainData.h"
#include "chains/MasterSectionSwitch.h"
#include "plugin/Parameters.h"

namespace nuvela::chains
{
namespace
{
// The switches whose master-section store entries a chain rewrites.
constexpr Param kStoredSwitches[] = {
    Param::highPassOn, Param::compressorOn, Param::deEsserOn,  Param::saturationOn, Param::delayOn,
    Param::reverbOn,   Param::exciterOn,    Param::masterEQOn, Param::eqBand1On,    Param::eqBand2On,
    Param::eqBand3On,  Param::eqBand4On,    Param::eqBand5On,
};

// Every chain turns these on; the master EQ and band switches are set separately, and all of them
// are then copied into the store through kStoredSwitches.
constexpr Param kModuleSwitches[] = {Param::highPassOn,   Param::compressorOn, Param::deEsserOn,
                                     Param::saturationOn, Param::delayOn,      Param::reverbOn,
                                     Param::exciterOn};
} // namespace

void applyFactoryChain(juce::AudioProcessorValueTreeState& tree, int n)
{
    if (n < 1 || n > kNumFactoryChains)
        return;

    // Chains 16 to 30 are variants: b = n - 15, so chain 20 uses record 5. Otherwise b is n capped
    // at 15. Chains 31 to 39 all get b 15, though only 31 and 32 read that record.
    const bool variant = n >= 16 && n <= 30;
    const int b = variant ? n - 15 : std::min(n, 15);
    const ChainRecord& r = n >= 33 ? kGenreRecords[size_t(n - 33)] : kBaseRecords[size_t(b - 1)];
    // True for chains 13, 14, 28 and 29, whose b is 13 or 14.
    const bool telephoneRadio = b == 13 || b == 14;
    const auto write = [&tree](Param p, float value) { writeParameter(tree, p, value); };

    // Chain 32 replaces a few values outright; variants shift the rest, e.g. chain 16's high pass
    // is 85 + 12 = 97.
    write(Param::highPassFreq, n == 32 ? 135.0f : r.highPassHz + (variant ? 12.0f : 0.0f));
    write(Param::compressorThreshold, n == 32 ? -23.0f : r.threshold - (variant ? 2.5f : 0.0f));
    write(Param::compressorRatio, n == 32 ? 2.8f : r.ratio + (variant ? 1.0f : 0.0f));
    write(Param::compressorMakeup, r.makeup + (variant ? 0.5f : 0.0f));
    write(Param::deEsserAmount, r.deEsser + (variant ? 1.5f : 0.0f));
    write(Param::saturationDrive, r.drive + (variant ? 0.8f : 0.0f));
    write(Param::saturationMix, n == 32 ? 8.0f : (variant ? r.saturationMix * 0.78f : r.saturationMix));
    write(Param::delayTime, r.delayMs);
    // Capped for every chain: record 11's 48 is written as 35.
    write(Param::delayFeedback, std::min(r.feedback, 35.0f));
    // Chain 2: 22 × 0.85 = 18.7, capped to 18; its variant, chain 17, gets 22 × 0.72 = 15.84.
    write(Param::delayMix,
          n == 32 ? 0.0f : std::min(variant ? r.delayMix * 0.72f : r.delayMix * 0.85f, 18.0f));
    // Chain 11: 34 × 0.78 = 26.52, capped to 20.
    write(Param::reverbMix,
          n == 32 ? 2.0f : std::min(variant ? r.reverbAmount * 0.65f : r.reverbAmount * 0.78f, 20.0f));
    write(Param::delayStyle, float(r.delayStyle));
    write(Param::reverbStyle, float(r.reverbStyle));
    write(Param::highPassGain, r.makeup * 0.25f);
    write(Param::saturationTone, r.saturationTone);
    write(Param::deEsserRange, r.deEsser * 120.0f + 1500.0f);
    // Comes after the general amount write, so chain 32 ends at 10, while deEsserRange above still
    // used record 15's 5 (2100).
    if (n == 32)
        write(Param::deEsserAmount, 10.0f);
    write(Param::reverbSize, r.reverbAmount * 0.012f + 0.28f);
    write(Param::reverbDecay, std::min(r.reverbAmount, 18.0f) * 0.11f + 0.5f);

    // Bands 6 to 10 only have their gain zeroed; bands 1 to 5 take one of three layouts.
    for (int band = 1; band <= 10; ++band)
    {
        const auto i = size_t(band - 1);
        const auto gain = eqBandParam(band, EqField::gain);
        const auto freq = eqBandParam(band, EqField::freq);
        const auto q = eqBandParam(band, EqField::q);
        if (band > 5)
            write(gain, 0.0f);
        else if (n == 31)
        {
            write(gain, kDeepEqGains[i]);
            write(freq, kDeepEqFrequencies[i]);
            write(q, kDeepEqQ[i]);
        }
        else if (telephoneRadio)
        {
            write(freq, kTelephoneRadioEqFrequencies[i]);
            write(q, 0.85f);
            write(gain, b == 13 ? kTelephoneEqGains[i] : kRadioEqGains[i]);
        }
        else
        {
            write(freq, kNormalEqFrequencies[i]);
            write(q, 1.0f);
            float g = r.eq[i];
            if (n == 32)
                g = kDeepCleanupEqGains[i];
            else
            {
                // The caps come before the variant shape, so the shape can move a gain past them.
                // For chain 17 (b 2), band 5 stays at -2 after the cap, then adds 1.7 × -0.35 for
                // -2.595.
                if (band == 4)
                    g = std::min(g, 0.5f);
                if (band == 5)
                    g = std::min(g, -1.0f);
                if (variant)
                    g += (1.0f + 0.35f * float(b % 3)) * kVariantShape[i];
            }
            write(gain, g);
        }
    }

    // Every chain ends with the master EQ, bands 1 to 5 and the global limiter switched on.
    write(Param::masterEQOn, 1.0f);
    for (int band = 1; band <= 5; ++band)
        write(eqBandParam(band, EqField::on), 1.0f);
    write(Param::limiterGlobalOn, 1.0f);

    // Telephone and radio chains open the module cuts fully and move their narrow band to the EQ
    // high-pass pair below.
    for (int module = 0; module < 6; ++module)
    {
        write(moduleCutParam(module, false), telephoneRadio ? 20.0f : r.lowCut);
        write(moduleCutParam(module, true), telephoneRadio ? 20000.0f : r.highCut);
    }
    if (telephoneRadio)
    {
        write(Param::eqHighPassLow, r.lowCut);
        write(Param::eqHighPassHigh, r.highCut);
    }

    // These come after the general writes so they win: chain 31 moves the high pass to 75 and
    // opens every module low cut, and chain 32 sets the EQ high-pass pair and a cleanup gain of
    // -0.5.
    if (n == 31)
    {
        write(Param::highPassFreq, 75.0f);
        for (int module = 0; module < 6; ++module)
            write(moduleCutParam(module, false), 20.0f);
    }
    else if (n == 32)
    {
        write(Param::eqHighPassLow, 85.0f);
        write(Param::eqHighPassHigh, 19000.0f);
        write(Param::highPassGain, -0.5f);
    }

    for (auto p : kModuleSwitches)
        write(p, 1.0f);

    // Runs last, after every stored switch holds the chain's value, so the store captures those
    // values.
    rewriteMasterSectionStore(tree, kStoredSwitches);
}

juce::String factoryChainName(int n)
{
    if (n < 1 || n > kNumFactoryChains)
        return {};
    const auto name = kFactoryChainNames[size_t(n - 1)];
    return juce::String::fromUTF8(name.data(), int(name.size()));
}

std::optional<int> findFactoryChain(const juce::String& numberOrName)
{
    const auto text = numberOrName.trim();
    // Up to three digits are read as a number: "007" is chain 7, while "0" or "40" finds nothing,
    // with no name search. Any other text must match a name exactly after trimming, case included.
    if (text.containsOnly("0123456789") && text.isNotEmpty() && text.length() <= 3)
    {
        const int n = text.getIntValue();
        return n >= 1 && n <= kNumFactoryChains ? std::optional<int>(n) : std::nullopt;
    }
    for (int n = 1; n <= kNumFactoryChains; ++n)
        if (factoryChainName(n) == text)
            return n;
    return std::nullopt;
}

} // namespace nuvela::chains
