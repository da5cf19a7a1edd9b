#pragma once

namespace ashfront {

// Whether this build may start threads of its own. A browser page without cross-origin isolation
// has one thread only, so there the work that runs beside the game elsewhere runs on the main
// thread, between frames or when its result is first needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace ashfront
