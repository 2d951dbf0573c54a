#pragma once

// Counts heap allocations made on the calling thread while it is alive.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    long count() const noexcept;

private:
    long startCount;
};

// Heap blocks allocated and not yet freed, over all threads.
long liveHeapBlocks() noexcept;
