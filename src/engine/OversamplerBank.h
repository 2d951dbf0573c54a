#pragma once

#include "engine/FourTimesOversampler.h"

namespace nuvela
{

// The six 4x oversamplers of the nonlinear stages: a mono and a stereo
// instance each for saturation, the module exciter and the master-colour
// harmonics. Each instance keeps its own filter state, so switching between
// mono and stereo blocks never feeds one instance the other's history.
class OversamplerBank
{
public:
    using Oversampler = FourTimesOversampler;

    OversamplerBank();

    void prepare(int maximumBlockSize);
    void reset() noexcept; // clears every instance's filters

    // The instance for a block's channel count. When the count changed since
    // the pair was last used, the instance taken over is cleared first: its
    // filters still hold audio from before the last switch.
    Oversampler& saturation(int numChannels) noexcept { return pick(sat, numChannels); }
    Oversampler& moduleExciter(int numChannels) noexcept { return pick(exc, numChannels); }
    Oversampler& masterExciter(int numChannels) noexcept { return pick(mast, numChannels); }

    // Whole samples of delay the plug-in reports: saturation plus the module
    // and master exciters in series, whichever modules are on.
    int reportedLatency() const;

private:
    struct Pair
    {
        Oversampler mono, stereo;
        int lastChannels = 0;
    };
    static Oversampler& pick(Pair& pair, int numChannels) noexcept;

    Pair sat, exc, mast;
};

} // namespace nuvela
