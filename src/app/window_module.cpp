// The program's side of the window: whether one can open, and the module that opens it. The
// desktop front end (SDL, OpenGL, the sound device) is a module loaded only when a window is
// wanted, so headless runs, the checks and the reports carry none of its libraries.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/desktop_launch.h"

#ifdef BQ_HAVE_DESKTOP
#include <dlfcn.h>
#endif

namespace bq {

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

bool DesktopFrontEndBuilt() {
#ifdef BQ_HAVE_DESKTOP
    return true;
#else
    return false;
#endif
}

#ifdef BQ_HAVE_DESKTOP

namespace {

// Where the module may be: beside the program (a build tree), then in the library folder of
// the install the program is part of (bin/../lib/.../brawnquest).
std::vector<std::filesystem::path> WindowModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    const std::filesystem::path dir = self.parent_path();
    return {dir / BQ_WINDOW_MODULE,
            (dir / ".." / BQ_INSTALL_WINDOW_MODULE_SUBDIR / BQ_WINDOW_MODULE).lexically_normal()};
}

// The module's entry, or null after saying on standard error what is wrong. Loaded once and
// never unloaded: SDL and the GL driver leave exit handlers behind.
const WindowModule* LoadWindowModule() {
    const std::vector<std::filesystem::path> candidates = WindowModuleCandidates();
    std::string looked;
    for (const std::filesystem::path& file : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            looked += (looked.empty() ? "" : " or ") + file.string();
            continue;
        }
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            std::cerr << "brawnquest: cannot load the window's module " << file.string() << ": "
                      << (why ? why : "unknown error") << "\n";
            return nullptr;
        }
        const auto* module = static_cast<const WindowModule*>(::dlsym(handle, kWindowModuleSymbol));
        if (!module || module->interface != kWindowModuleInterface ||
            std::string_view(module->version) != BQ_VERSION) {
            std::cerr << "brawnquest: " << file.string()
                      << " is not the window's module of this build (brawnquest " BQ_VERSION
                         "); reinstall the game\n";
            return nullptr;
        }
        return module;
    }
    std::cerr << "brawnquest: the window needs its module " BQ_WINDOW_MODULE ", which is missing (looked for "
              << looked << "); reinstall the game, or play without a window with --headless\n";
    return nullptr;
}

}  // namespace

int LaunchDesktop(const CommandLine& commandLine, SessionOptions options,
                  const std::function<std::shared_ptr<const GameAssets>()>& assets,
                  const std::shared_ptr<AnalyticsRecorder>& analytics,
                  const std::shared_ptr<RecordingHaptics>& haptics,
                  const std::shared_ptr<RecordingAudio>& sounds,
                  std::chrono::steady_clock::time_point startedAt) {
    const WindowModule* module = LoadWindowModule();
    if (!module) return 2;
    return module->launch(commandLine, std::move(options), assets, analytics, haptics, sounds, startedAt);
}

#else

int LaunchDesktop(const CommandLine&, SessionOptions,
                  const std::function<std::shared_ptr<const GameAssets>()>&,
                  const std::shared_ptr<AnalyticsRecorder>&, const std::shared_ptr<RecordingHaptics>&,
                  const std::shared_ptr<RecordingAudio>&, std::chrono::steady_clock::time_point) {
    return -1;
}

#endif

}  // namespace bq
