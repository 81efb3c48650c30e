# The browser build: the whole game compiled to WebAssembly with Debian's emscripten, drawn
# with the shared renderer on WebGL 2, and a page of our own (web/) that loads it. Included
# from the top-level CMakeLists when the toolchain is emscripten; its output is a folder any
# static web server can serve: build/web/site (and `cmake --install build/web --prefix DIR`).

target_compile_options(bq_warnings INTERFACE
  # Debian's clang 14 / libc++ has only the Coroutines TS header (see platform/routine/coroutine.h).
  -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)

set(BQ_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")
set(BQ_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The shared renderer, on WebGL 2 (emscripten's GLES 3 headers).
file(GLOB_RECURSE BQ_GL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/gl/*.cpp)
add_library(brawnquest_gl STATIC ${BQ_GL_SOURCES})
target_link_libraries(brawnquest_gl PUBLIC brawnquest_lib PRIVATE bq_warnings)

file(GLOB_RECURSE BQ_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
add_library(brawnquest_web STATIC ${BQ_WEB_SOURCES})
target_link_libraries(brawnquest_web PUBLIC brawnquest_gl PRIVATE bq_warnings)
# stb's own code is not ours to warn about.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/web/stb_implementations.cpp
                            PROPERTIES COMPILE_OPTIONS "-Wno-everything")

add_executable(brawnquest ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp)
# brawnquest_lib and brawnquest_web need each other (the store's back end); wasm-ld, like lld,
# resolves archives in any order.
target_link_libraries(brawnquest PRIVATE brawnquest_web brawnquest_openal bq_warnings)
set_target_properties(brawnquest PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BQ_SITE_DIR})
set(BQ_WEB_EXPORTS
  _main _malloc _free _bq_web_lifecycle _bq_web_text _bq_web_key _bq_web_driver _bq_web_figures _bq_web_where
  _bq_web_debug_list _bq_web_debug_set)
list(JOIN BQ_WEB_EXPORTS "," BQ_WEB_EXPORT_LIST)
target_link_options(brawnquest PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=${BQ_WEB_EXPORT_LIST}
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  # The designer data and the interface fonts, packed beside the program (brawnquest.data).
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/README.md"
  "SHELL:--preload-file ${BQ_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${BQ_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
file(GLOB BQ_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET brawnquest APPEND PROPERTY LINK_DEPENDS ${BQ_ASSET_FILES})

# The page around the program: HTML, manifest, service worker, icons.
file(GLOB BQ_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html ${PROJECT_SOURCE_DIR}/web/*.js
     ${PROJECT_SOURCE_DIR}/web/*.webmanifest ${PROJECT_SOURCE_DIR}/web/*.css ${PROJECT_SOURCE_DIR}/web/icons/*.png)
add_custom_target(brawnquest_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BQ_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
          ${PROJECT_SOURCE_DIR}/web/page.css ${PROJECT_SOURCE_DIR}/web/page.js ${BQ_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/icons/icon-192.png
          ${PROJECT_SOURCE_DIR}/web/icons/icon-512.png ${BQ_SITE_DIR}/icons
  DEPENDS ${BQ_PAGE_FILES}
  COMMENT "Copying the page")
# The service worker last, its cache named after what it caches (run at every build; it
# rewrites sw.js only when the name changes).
add_custom_target(brawnquest_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js -DSITE=${BQ_SITE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/stamp_service_worker.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js
  COMMENT "Naming the offline cache")
add_dependencies(brawnquest_service_worker brawnquest brawnquest_page)

install(DIRECTORY ${BQ_SITE_DIR}/ DESTINATION .)

# Sound through emscripten's own OpenAL over Web Audio (part of emscripten, nothing to fetch);
# web_main opens it at the player's first touch.
file(GLOB BQ_OPENAL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/openal/*.cpp)
add_library(brawnquest_openal STATIC ${BQ_OPENAL_SOURCES})
target_link_libraries(brawnquest_openal PUBLIC brawnquest_lib PRIVATE bq_warnings)
target_link_options(brawnquest_openal INTERFACE -lopenal)
