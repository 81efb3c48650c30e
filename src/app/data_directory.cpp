#include "app/data_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace bq {

std::filesystem::path DefaultDataDirectory(std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "brawnquest";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share" / "brawnquest";
    error = "neither XDG_DATA_HOME nor HOME names a folder; give one with --data-dir";
    return {};
}

bool PrepareDataDirectory(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create the data directory " + dir.string() + ": " + ec.message();
            return false;
        }
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(dir, ec)) {
        error = "the data directory " + dir.string() + " is not a folder";
        return false;
    }
    // A folder that can be read but not written still starts the game: the store shows the
    // saved progress and says that nothing will be kept.
    if (::access(dir.c_str(), X_OK) != 0) {
        error = "the data directory " + dir.string() + " cannot be entered";
        return false;
    }
    return true;
}

}  // namespace bq
