#pragma once

#include "ui/graphs/ContentKey.h"

#include <array>
#include <cstddef>

namespace nuvela::ui
{

// Several rings of the same length written together, one value each per
// push: the last few seconds of a display's traces. The oldest entry sits at
// position(), the newest just before it.
template <size_t Rings, size_t Length = 150> class HistoryRings
{
public:
    explicit HistoryRings(const std::array<float, Rings>& initial)
    {
        for (size_t r = 0; r < Rings; ++r)
            rings[r].fill(initial[r]);
    }

    void push(const std::array<float, Rings>& values) noexcept
    {
        for (size_t r = 0; r < Rings; ++r)
            rings[r][pos] = values[r];
        pos = (pos + 1) % Length;
    }

    // Entry j (0 = oldest) of ring r.
    float oldestFirst(size_t r, size_t j) const noexcept { return rings[r][(j + pos) % Length]; }
    float newest(size_t r) const noexcept { return rings[r][(pos + Length - 1) % Length]; }
    int position() const noexcept { return static_cast<int>(pos); }
    static constexpr size_t length() noexcept { return Length; }

    // The traces as drawn, oldest first, into a display's key.
    void addTo(ContentKey& key, double step) const noexcept
    {
        for (size_t r = 0; r < Rings; ++r)
            for (size_t j = 0; j < Length; ++j)
                key.add(oldestFirst(r, j), step);
    }

private:
    std::array<std::array<float, Length>, Rings> rings{};
    size_t pos = 0;
};

} // namespace nuvela::ui
