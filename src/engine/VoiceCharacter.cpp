#include "engine/VoiceCharacter.h"

#include "engine/ChannelLoop.h"
#include "engine/Primitives.h"

namespace nuvela
{

float VoiceCharacter::process(juce::AudioBuffer<float>& block, const Settings& settings,
                              double sampleRate) noexcept
{
    const float warmthDb = settings.warmthDb;
    const float presenceDb = settings.presenceDb;
    const float airDb = settings.airDb;
    const float ka = 1.0f - onePoleCoefficient(180.0f, sampleRate);
    const float kb = 1.0f - onePoleCoefficient(2200.0f, sampleRate);
    const float kc = 1.0f - onePoleCoefficient(7500.0f, sampleRate);
    const float gw = dbToGain(warmthDb), gp = dbToGain(presenceDb), ga = dbToGain(airDb);
    // At unity gains the bands sum back to the input: keep the filters running
    // but pass the samples untouched, so the result is exact rather than
    // rounded through the band sum.
    const bool identity = gw == 1.0f && gp == 1.0f && ga == 1.0f;

    float largestChange = 0.0f;
    forBothChannels(block, memories,
                    [&](float& x, Memory& m)
                    {
                        follow(m.la, x, ka);
                        follow(m.lb, x, kb);
                        follow(m.lc, x, kc);
                        if (identity)
                            return;
                        const float y = (m.lb - m.la) + gw * m.la + gp * (m.lc - m.lb) + ga * (x - m.lc);
                        largestChange = std::max(largestChange, std::abs(y - x));
                        x = y;
                    });
    return clamp(0.0f, 1.0f, 2.0f * largestChange);
}

} // namespace nuvela
