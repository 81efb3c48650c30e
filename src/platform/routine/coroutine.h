#pragma once
// The coroutine library of this toolchain, under one name. GCC and current clang ship
// <coroutine>; the clang 14 and libc++ of Debian's emscripten still have only the Coroutines TS
// header, whose handles and awaitables are the same under std::experimental. Every routine
// spells them as coro::..., so `co_await` code reads the same in both builds.

#if __has_include(<coroutine>)
#include <coroutine>
namespace bq::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace bq::coro
#else
#include <experimental/coroutine>
namespace bq::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bq::coro
#endif
