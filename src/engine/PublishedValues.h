#pragma once

#include <array>
#include <atomic>

namespace nuvela
{

// Values the audio thread publishes for the editor, each an independent
// lock-free float. The audio thread is the only writer; readers may see values
// from different blocks side by side.
struct PublishedValues
{
    using Value = std::atomic<float>;
    static_assert(Value::is_always_lock_free);

    std::array<Value, 3> limiterBandReduction{0.0f, 0.0f, 0.0f}; // dB >= 0: low, mid, high
    std::array<Value, 3> limiterBandLevel{0.0f, 0.0f, 0.0f};     // dBFS peak per band
    Value inputLevel{-90.0f};
    Value bassLevel{-90.0f};
    Value sibilanceLevel{-90.0f};
    Value referenceLevel{-90.0f};
    Value peakLevel{-90.0f};
    Value phraseVariation{0.0f};
    Value phraseLevelGain{0.0f};
    Value masterColorActivity{0.0f};
    Value voiceCharacterActivity{0.0f};
    Value smartSReduction{0.0f};
    Value consonantReduction{0.0f};
    std::array<Value, 10> inputBandLevels{};
    std::array<Value, 10> outputBandLevels{};
    // The rate the processor was last prepared at; 0 before the first time.
    std::atomic<double> sampleRate{0.0};
    static_assert(std::atomic<double>::is_always_lock_free);

    static void store(Value& v, float x) noexcept { v.store(x, std::memory_order_relaxed); }
};

} // namespace nuvela
