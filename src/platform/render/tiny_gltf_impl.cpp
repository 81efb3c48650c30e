// The one translation unit that compiles Debian's tinygltf (a header-only library): its
// JSON comes from nlohmann-json and its image decoding from stb_image, both Debian's too.
// Compiled here rather than linked from libtinygltf.so so that every target that builds the
// game, the browser's included, reads models through the same code.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wundef"
#pragma GCC diagnostic ignored "-Wpedantic"
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
// The desktop links Debian's libstb for stb's code; the browser build has no such library and
// compiles it here.
#if defined(__EMSCRIPTEN__)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_gltf.h>
#pragma GCC diagnostic pop
