// Writes the game's icon as PNG files at the sizes given, for the install tree:
//   brawnquest_icon OUTPUT_DIR SIZE...   (writes OUTPUT_DIR/SIZE/io.brawnquest.Brawnquest.png)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gl/app_icon.h"
#include "platform/gl/screenshot.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "bad size %s\n", argv[i]);
            return 2;
        }
        const std::filesystem::path file = out / std::to_string(size) / "io.brawnquest.Brawnquest.png";
        if (!bq::WritePng(file, bq::DrawAppIcon(size), true)) return 1;
    }
    return 0;
}
