#pragma once

#include "engine/PublishedValues.h"
#include "ui/graphs/ContentKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace nuvela::ui
{

// "ANALISIS VOCAL EN TIEMPO REAL": five meter bars (level, peak, bass,
// sibilance, phrase variation) that turn to a warning colour past a limit.
class VoiceAnalysisMonitor : public juce::Component
{
public:
    explicit VoiceAnalysisMonitor(const PublishedValues& published);

    struct Bar
    {
        const char* name;
        float value, lo, hi;
        bool warning;
        bool measured = true; // false: nothing to measure, an empty bar and a dash
        float fraction() const noexcept
        {
            return measured ? (juce::jlimit(lo, hi, value) - lo) / (hi - lo) : 0.0f;
        }
        juce::String text() const
        {
            return measured ? juce::String(value, 1) + " dB" : juce::String::fromUTF8("\xe2\x80\x94");
        }
    };
    // Below this voice level there is no voice to compare bass and sibilance
    // with (both read the floor, and their difference would read 0 dB).
    static constexpr float kNoVoiceDb = -70.0f;
    // The five bars for the published values of this moment.
    static std::array<Bar, 5> barsFor(const PublishedValues& published) noexcept;
    static juce::Colour barColour(int column, bool warning) noexcept;
    static juce::Colour textColour(bool warning) noexcept;

    void paint(juce::Graphics& g) override;
    // Repaints, or with onlyIfChanged only when a bar would change.
    void refresh(bool onlyIfChanged);

private:
    const PublishedValues& published;
    RepaintGate gate;
};

} // namespace nuvela::ui
