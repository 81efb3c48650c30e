# The browser build: the whole game compiled to WebAssembly with Debian's emscripten, drawn
# with the shared renderer on WebGL 2, and a page of our own (web/) that loads it.
# Included from the top-level CMakeLists when the toolchain is emscripten.

target_compile_options(bq_warnings INTERFACE
  # Debian's clang 14 / libc++ has only the Coroutines TS header (see platform/routine/coroutine.h).
  -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
