#pragma once

// Running the framework's message loop by hand, for test and tool programs
// built without modal loops: posted clicks, async updates, window events.
#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loop (Linux and Windows).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace pump
{
// Runs every message already posted.
inline void runPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

// Runs messages as they come for the given time, calling between() after each
// step (for example to keep audio running).
template <typename Between> void runMessagesFor(int milliseconds, Between&& between)
{
    const auto until = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < until)
    {
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(5);
        between();
    }
}

inline void runMessagesFor(int milliseconds)
{
    runMessagesFor(milliseconds, [] {});
}
} // namespace pump
