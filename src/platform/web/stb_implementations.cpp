// stb's implementations for the browser build. Desktop builds link Debian's libstb, which has
// them compiled in; emscripten has no such library, so they are compiled here once.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
