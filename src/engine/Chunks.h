#pragma once

#include <algorithm>

namespace nuvela
{

// Length of chunk number `chunk` of a block of n samples cut into chunks of
// `size`; 0 past the end.
constexpr int chunkLength(int chunk, int n, int size) noexcept
{
    return std::clamp(n - chunk * size, 0, size);
}

} // namespace nuvela
