#pragma once

// A host's audio thread for the tests where threads meet: it processes
// blocks through the processor until it is stopped, counting the blocks and
// (outside sanitizer builds, whose allocator the counter cannot replace) the
// heap allocations it makes while processing.
#include "ProcessorHarness.h"
#if !NUVELA_SANITIZER_BUILD
#include "AllocationCounter.h"
#endif

#include <atomic>
#include <functional>
#include <thread>

class AudioThread
{
public:
    // fill writes each block's input before it is processed (block n of the run).
    using Fill = std::function<void(juce::AudioBuffer<float>& block, long n)>;

    AudioThread(ProcessorHarness& harness, int blockSize, Fill fillBlock)
        : h(harness), size(blockSize), fill(std::move(fillBlock)), thread([this] { run(); })
    {
    }
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }
    long blocks() const noexcept { return processed.load(); }
    long allocations() const noexcept { return allocated.load(); }

private:
    void run()
    {
        auto buffer = h.makeBuffer(size);
        juce::MidiBuffer midi;
        for (long n = 0; running.load(); ++n)
        {
            fill(buffer, n);
            {
#if !NUVELA_SANITIZER_BUILD
                AllocationCounter counter;
                h.processor->processBlock(buffer, midi);
                allocated += counter.count();
#else
                h.processor->processBlock(buffer, midi);
#endif
            }
            ++processed;
            std::this_thread::yield(); // the message thread gets its share on a small machine
        }
    }

    ProcessorHarness& h;
    const int size;
    const Fill fill;
    std::atomic<bool> running{true};
    std::atomic<long> processed{0}, allocated{0};
    std::thread thread; // last: it starts once everything it uses exists
};
