#pragma once

// The delay's line: the framework's linearly interpolating delay line for two
// channels (read and write positions stepping backwards through the buffer)
// with its arithmetic bit for bit, but the delay split into whole samples and
// fraction once per block instead of once per read, and the positions wrapped
// by comparison instead of division.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace nuvela
{

class EchoLine
{
public:
    // Room for delays up to maximumDelayInSamples; clears (allocates).
    void prepare(int maximumDelayInSamples)
    {
        size = std::max(4, maximumDelayInSamples + 1);
        for (auto& b : buffer)
            b.assign(static_cast<size_t>(size), 0.0f);
        reset();
    }

    void reset() noexcept
    {
        for (auto& b : buffer)
            std::fill(b.begin(), b.end(), 0.0f);
        readPos = writePos = {};
    }

    // Limited to 0 .. the prepared maximum.
    void setDelay(float samples) noexcept
    {
        const float delay = std::clamp(samples, 0.0f, static_cast<float>(size - 1));
        whole = static_cast<int>(std::floor(delay));
        fraction = delay - static_cast<float>(whole);
    }

    float pop(int channel) noexcept
    {
        const auto c = static_cast<size_t>(channel);
        int i1 = readPos[c] + whole; // below twice the size
        int i2 = i1 + 1;
        if (i1 >= size)
            i1 -= size;
        if (i2 >= size)
            i2 -= size;
        const float v1 = buffer[c][static_cast<size_t>(i1)], v2 = buffer[c][static_cast<size_t>(i2)];
        readPos[c] = readPos[c] == 0 ? size - 1 : readPos[c] - 1;
        return v1 + fraction * (v2 - v1);
    }

    void push(int channel, float sample) noexcept
    {
        const auto c = static_cast<size_t>(channel);
        buffer[c][static_cast<size_t>(writePos[c])] = sample;
        writePos[c] = writePos[c] == 0 ? size - 1 : writePos[c] - 1;
    }

private:
    std::array<std::vector<float>, 2> buffer;
    int size = 4;
    std::array<int, 2> readPos{}, writePos{};
    int whole = 0;
    float fraction = 0.0f;
};

} // namespace nuvela
