/*
 * Builds a CSV table in memory. The constructor writes the header, time_s followed by one name per
 * published value, and each addRow call appends one line of numbers. The header and the rows both
 * come from forEachColumn, so their columns line up, and text() gives the whole table to the
 * caller to save.
 */
#include "AnalysisLog.h"

namespace nuvela::render
{
namespace
{
// The index order of the three limiter bands, used only in the column names.
constexpr const char* kLimiterBands[] = {"low", "mid", "high"};

// The single list of columns after time_s: name and how to read it.
template <typename Visit> void forEachColumn(const PublishedValues& v, Visit&& visit)
{
    visit("input_level_db", v.inputLevel);
    visit("bass_level_db", v.bassLevel);
    visit("sibilance_level_db", v.sibilanceLevel);
    visit("reference_level_db", v.referenceLevel);
    visit("peak_level_db", v.peakLevel);
    visit("phrase_variation_db", v.phraseVariation);
    visit("phrase_gain_db", v.phraseLevelGain);
    visit("master_color_activity", v.masterColorActivity);
    visit("voice_character_activity", v.voiceCharacterActivity);
    visit("smart_s_reduction_db", v.smartSReduction);
    visit("consonant_reduction_db", v.consonantReduction);
    for (size_t i = 0; i < 3; ++i)
        visit(juce::String("limiter_") + kLimiterBands[i] + "_level_db", v.limiterBandLevel[i]);
    for (size_t i = 0; i < 3; ++i)
        visit(juce::String("limiter_") + kLimiterBands[i] + "_reduction_db", v.limiterBandReduction[i]);
    // The number of band columns follows each array's size, which is the same for the header's
    // values and the rows' values.
    for (size_t b = 0; b < v.inputBandLevels.size(); ++b)
        visit("input_band" + juce::String(int(b)) + "_db", v.inputBandLevels[b]);
    for (size_t b = 0; b < v.outputBandLevels.size(); ++b)
        visit("output_band" + juce::String(int(b)) + "_db", v.outputBandLevels[b]);
}
} // namespace

AnalysisLog::AnalysisLog()
{
    // Default values, read only for their column names and band counts.
    PublishedValues names;
    csv << "time_s";
    forEachColumn(names,
                  [this](const juce::String& name, const PublishedValues::Value&) { csv << "," << name; });
    csv << "\n";
}

void AnalysisLog::addRow(double seconds, const PublishedValues& values)
{
    // Time is printed with six decimals (512/48000 s prints as 0.010667) and values with four;
    // each value is an atomic load with no ordering.
    csv << juce::String(seconds, 6);
    forEachColumn(values, [this](const juce::String&, const PublishedValues::Value& value)
                  { csv << "," << juce::String(value.load(std::memory_order_relaxed), 4); });
    csv << "\n";
}

} // namespace nuvela::render
