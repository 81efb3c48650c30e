#pragma once

#include <dlfcn.h>

namespace bq::test {

// Sanitizer builds: SDL unloads Mesa's driver when the window closes, and what the driver
// keeps for the process then looks leaked from code no longer mapped. Kept loaded, it is
// still referenced and the leak check stays quiet about it, while still reporting ours.
inline void KeepGraphicsDriversLoaded() {
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0",
                            "libGLX_mesa.so.0", "libglapi.so.0", "libgbm.so.1"}) {
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace bq::test
