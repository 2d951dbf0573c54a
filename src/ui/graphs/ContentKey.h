#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nuvela::ui
{

// What a display is about to draw, summed up in one number, each value
// rounded to a step finer than a pixel shows: equal keys draw the same
// pixels, so a display whose key is the one it was last drawn with need not
// be drawn again.
class ContentKey
{
public:
    ContentKey& add(double value, double step) noexcept
    {
        const double units = std::isfinite(value) ? std::clamp(value / step, -1e15, 1e15) : 2e15;
        return mix(static_cast<std::uint64_t>(std::llround(units)));
    }
    ContentKey& add(bool flag) noexcept { return mix(flag ? 0x51u : 0x37u); }
    ContentKey& add(int number) noexcept
    {
        return mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
    }
    std::uint64_t value() const noexcept { return hash; }

private:
    ContentKey& mix(std::uint64_t x) noexcept
    {
        hash ^= x + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        return *this;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

// Lets a repaint through only when the key differs from the last one let through.
class RepaintGate
{
public:
    bool changed(std::uint64_t key) noexcept
    {
        const bool differs = !valid || key != last;
        last = key;
        valid = true;
        return differs;
    }
    void forget() noexcept { valid = false; }

private:
    std::uint64_t last = 0;
    bool valid = false;
};

} // namespace nuvela::ui
