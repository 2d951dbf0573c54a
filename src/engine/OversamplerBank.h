#pragma once

#include <juce_dsp/juce_dsp.h>

namespace nuvela
{

// The six 4x oversamplers of the nonlinear stages: a mono and a stereo
// instance each for saturation, the module exciter and the master-colour
// harmonics. Each instance keeps its own filter state, so switching between
// mono and stereo blocks never feeds one instance the other's history.
class OversamplerBank
{
public:
    using Oversampler = juce::dsp::Oversampling<float>;

    OversamplerBank();

    void prepare(int maximumBlockSize);

    Oversampler& saturation(int numChannels) noexcept { return numChannels == 1 ? satMono : satStereo; }
    Oversampler& moduleExciter(int numChannels) noexcept { return numChannels == 1 ? excMono : excStereo; }
    Oversampler& masterExciter(int numChannels) noexcept { return numChannels == 1 ? mastMono : mastStereo; }

    // Whole samples of delay the plug-in reports: saturation plus the module
    // and master exciters in series, whichever modules are on.
    int reportedLatency() const;

private:
    Oversampler satMono, satStereo, excMono, excStereo, mastMono, mastStereo;
};

} // namespace nuvela
