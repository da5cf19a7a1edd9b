#pragma once

// The coroutine library under one name. Older standard libraries (clang 14's libc++, as the
// browser build has it) ship it only as <experimental/coroutine>; the language feature is the
// same, so its names are brought into std where <coroutine> is missing.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
