#pragma once

// One 2x stage of polyphase IIR half-band oversampling: two cascades of
// first-order allpass sections (the direct and the delayed path) for the way
// up and two for the way down, designed by the framework's filter designer.
//
// The arithmetic is the framework's own Oversampling stage's, operation for
// operation, so the results are bit-identical to it; what differs is that
// both paths of both channels run side by side in one vector register
// instead of one after the other.
#include <array>
#include <cstddef>

namespace nuvela
{

class HalfBandStage
{
public:
    static constexpr int kMaxSections = 8; // per cascade pair, both paths

    HalfBandStage(float transitionWidthUp, float stopbandDbUp, float transitionWidthDown,
                  float stopbandDbDown);

    void reset() noexcept;

    // in: numChannels (1 or 2) pointers of n samples; out: 2n samples each.
    void up(const float* const* in, float* const* out, int numChannels, size_t n) noexcept;
    // in: 2n samples per channel; out: n samples per channel.
    void down(const float* const* in, float* const* out, int numChannels, size_t n) noexcept;

    struct Cascade
    {
        int sections = 0; // direct sections first, then the delayed ones
        int direct = 0;
        std::array<float, kMaxSections> alpha{};
        std::array<std::array<float, kMaxSections>, 2> memory{}; // per channel
    };

private:
    Cascade upCascade, downCascade;
    std::array<float, 2> downDelay{};
};

} // namespace nuvela
