/*
 * Replaces the global operator new and delete so that each request through these forms adds one to
 * a process-wide counter. Three helpers, for the throwing, aligned and nothrow forms, count first
 * and then take memory from the C heap; the deletes leave the counter alone. A caller measures a
 * stretch of code by the difference between two readings of HeapAllocations.
 */
#include "support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The counter is the instrument itself, the one piece of global state it needs.
namespace {

// Constant-initialised, so allocations made by static constructors before main count too. Relaxed
// order is enough because no other data is published through it.
std::atomic<std::uint64_t> heapAllocations{0};

void* Allocate(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::uint64_t ashfront::bench::HeapAllocations() { return heapAllocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

// Every block above comes from malloc or aligned_alloc, whatever the compiler makes of the pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
