/*
 * Replaces the C allocation functions with versions that forward to glibc's internal ones and keep
 * two tallies: a global count of live blocks, and a per-thread count of allocations made while an
 * AllocationCounter is alive on that thread. The counter records the thread's tally when it is
 * built, and count() returns the difference since then.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

// Interposes the C allocator, which operator new and the framework's heap
// blocks both end in, so every allocation on the counting thread is seen.
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);
    void __libc_free(void*);
}

namespace
{
// These are per-thread, so allocations on other threads never add to a counter.
thread_local bool counting = false;
thread_local long allocations = 0;
std::atomic<long> liveBlocks{0};

inline void noteAllocation() noexcept
{
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    if (counting)
        ++allocations;
}
} // namespace

extern "C"
{
    void* malloc(std::size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* pointer, std::size_t size)
    {
        // Every realloc counts as an allocation while counting, whether or not it moves the block.
        if (counting)
            ++allocations;
        void* result = __libc_realloc(pointer, size);
        // Live blocks change only when realloc acts as malloc (null pointer) or as free (size zero
        // returning null).
        if (pointer == nullptr && result != nullptr)
            liveBlocks.fetch_add(1, std::memory_order_relaxed);
        else if (pointer != nullptr && result == nullptr && size == 0)
            liveBlocks.fetch_sub(1, std::memory_order_relaxed);
        return result;
    }

    void free(void* pointer)
    {
        if (pointer != nullptr)
            liveBlocks.fetch_sub(1, std::memory_order_relaxed);
        __libc_free(pointer);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        *result = __libc_memalign(alignment, size);
        // The error comes back as the return value and errno is not set, as posix_memalign
        // specifies.
        return *result != nullptr ? 0 : 12; // ENOMEM
    }
}

AllocationCounter::AllocationCounter() : startCount(allocations)
{
    counting = true;
}
AllocationCounter::~AllocationCounter()
{
    counting = false;
}
long AllocationCounter::count() const noexcept
{
    return allocations - startCount;
}

long liveHeapBlocks() noexcept
{
    return liveBlocks.load(std::memory_order_relaxed);
}
