#pragma once

#include <benchmark/benchmark.h>

#include "support/HeapCounter.h"

namespace ashfront::bench {

// Runs `frame` once an iteration and reports, as "allocations_per_frame", the heap allocations
// the frames made on average: a steady frame must show 0.
template <class Frame>
void RunFramesCountingAllocations(benchmark::State& state, Frame&& frame) {
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) frame();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace ashfront::bench
