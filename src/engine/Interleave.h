#pragma once

// Software pipelining for the stages that mix a one-pole recursion with
// library calls (tanh, log10, pow). The recursion is a chain of dependent
// operations that leaves the processor waiting; the calls are independent
// work. Working in chunks, a stage runs one chunk's calls in the same loop as
// a neighbouring chunk's recursion, so the processor overlaps the two. Each
// recursion still visits its samples in order.
#include <algorithm>

namespace nuvela
{

// call(i) for i < callCount and step(i) for i < stepCount, side by side.
template <typename Call, typename Step>
void interleaved(int callCount, int stepCount, Call&& call, Step&& step) noexcept
{
    const int both = std::min(callCount, stepCount);
    for (int i = 0; i < both; ++i)
    {
        call(i);
        step(i);
    }
    for (int i = both; i < stepCount; ++i)
        step(i);
    for (int i = both; i < callCount; ++i)
        call(i);
}

// Length of chunk number `chunk` of a block of n samples cut into chunks of
// `size`; 0 past the end.
constexpr int chunkLength(int chunk, int n, int size) noexcept
{
    return std::clamp(n - chunk * size, 0, size);
}

} // namespace nuvela
