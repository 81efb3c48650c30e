// stb_truetype's implementation for the browser build. Desktop builds link Debian's libstb,
// which has it compiled in; emscripten has no such library, so it is compiled here once
// (stb_image and stb_image_write come with the model reader, platform/render/tiny_gltf_impl.cpp).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
