#pragma once

#include "plugin/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <span>
#include <string_view>

namespace nuvela
{

inline constexpr std::array<std::string_view, 3> kOutputChannelModes{"Neutral", "Mono", "Stereo"};
inline constexpr std::array<std::string_view, 5> kExciterStyles{"AIR", "SMOOTH", "BRIGHT", "VINTAGE",
                                                                "PUNCH"};
inline constexpr std::array<std::string_view, 10> kSpaceStyles{
    "Natural", "Modern", "Analog", "Tape", "Lo-Fi", "Future", "1970s", "1980s", "Slapback", "Wide"};
inline constexpr std::array<std::string_view, 3> kSpaceModes{"Stereo", "Mono", "Ping-Pong"};

// Index of each parameter in creation order.
enum class Param : int
{
#define NUVELA_AS_ENUM(id, ...) id,
    NUVELA_PARAMETERS(NUVELA_AS_ENUM, NUVELA_AS_ENUM, NUVELA_AS_ENUM, NUVELA_AS_ENUM)
#undef NUVELA_AS_ENUM
        count
};

inline constexpr int kNumParameters = static_cast<int>(Param::count);

enum class ParamKind
{
    Float,
    Bool,
    Choice,
    Int
};

struct ParameterSpec
{
    std::string_view id;
    std::string_view name;
    ParamKind kind;
    float min = 0.0f;
    float max = 1.0f;
    float step = 1.0f;
    float skew = 1.0f;
    float defaultValue = 0.0f;
    std::string_view label{};
    std::span<const std::string_view> choices{};
};

inline constexpr std::array<ParameterSpec, kNumParameters> kParameterSpecs{{
#define NUVELA_AS_FLOAT(id, name, lo, hi, step, skew, def, label)                                            \
    {#id, name, ParamKind::Float, lo, hi, step, skew, def, label, {}},
#define NUVELA_AS_BOOL(id, name, def) {#id, name, ParamKind::Bool, 0, 1, 1, 1, (def) ? 1.0f : 0.0f, {}, {}},
#define NUVELA_AS_CHOICE(id, name, list, def)                                                                \
    {#id, name, ParamKind::Choice, 0, float(list.size() - 1), 1, 1, def, {}, list},
#define NUVELA_AS_INT(id, name, lo, hi, def) {#id, name, ParamKind::Int, lo, hi, 1, 1, def, {}, {}},
    NUVELA_PARAMETERS(NUVELA_AS_FLOAT, NUVELA_AS_BOOL, NUVELA_AS_CHOICE, NUVELA_AS_INT)
#undef NUVELA_AS_FLOAT
#undef NUVELA_AS_BOOL
#undef NUVELA_AS_CHOICE
#undef NUVELA_AS_INT
}};

constexpr const ParameterSpec& spec(Param p)
{
    return kParameterSpecs[static_cast<size_t>(p)];
}

// The EQ band family: switch, frequency, gain and Q for bands 1..10, in that order.
enum class EqField
{
    on,
    freq,
    gain,
    q
};

constexpr Param eqBandParam(int band, EqField field)
{
    return static_cast<Param>(static_cast<int>(Param::eqBand1On) + 4 * (band - 1) + static_cast<int>(field));
}
static_assert(eqBandParam(10, EqField::q) == Param::eqBand10Q);
static_assert(eqBandParam(3, EqField::gain) == Param::eqBand3Gain);

// The module cut family: low then high cut for modules 0..5 (cleanup, compressor,
// de-esser, saturation, delay, reverb).
constexpr Param moduleCutParam(int module, bool highCut)
{
    return static_cast<Param>(static_cast<int>(Param::eqHighPassLow) + 2 * module + (highCut ? 1 : 0));
}
static_assert(moduleCutParam(5, true) == Param::eqReverbHigh);
static_assert(moduleCutParam(2, false) == Param::eqDeEsserLow);

inline juce::String parameterId(Param p)
{
    return juce::String(spec(p).id.data(), spec(p).id.size());
}

// Writes a plain value from the message thread the way a host sees it:
// looked up by identifier (skipped when missing), normalised, notifying.
void writeParameter(juce::AudioProcessorValueTreeState& tree, Param p, float plainValue);

// All parameters with version hint 1, flat, in creation order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// The audio thread's view of the parameters: the tree's atomic plain values,
// looked up once at construction so no string look-up happens per block.
class ParameterReader
{
public:
    explicit ParameterReader(juce::AudioProcessorValueTreeState& tree);

    float value(Param p) const noexcept
    {
        return raw[static_cast<size_t>(p)]->load(std::memory_order_relaxed);
    }
    bool isOn(Param p) const noexcept { return value(p) > 0.5f; }
    int choice(Param p) const noexcept { return juce::roundToInt(value(p)); }

private:
    std::array<std::atomic<float>*, kNumParameters> raw{};
};

} // namespace nuvela
