#pragma once

#include <cstdint>

namespace ashfront::bench {

// Every heap allocation of a benchmark program goes through the replaced operator new of
// HeapCounter.cpp, so a frame can be shown to allocate nothing.
std::uint64_t HeapAllocations();

}  // namespace ashfront::bench
