// Lays screenshots side by side as one picture: the same rectangle cut from each, in rows.
//   brawnquest_picture_strip OUT.png COLUMNS X Y WIDTH HEIGHT IN.png...
// scripts/body-strip uses it for docs/body_growth.png.

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS X Y WIDTH HEIGHT IN.png...\n", argv[0]);
        return 2;
    }
    // Text that isn't a number reads as 0, so a bad count or size is refused below, while a bad X
    // or Y means the left or top edge.
    const int columns = std::atoi(argv[2]), x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);
    const int count = argc - 7;
    if (columns <= 0 || width <= 0 || height <= 0 || x0 < 0 || y0 < 0) {
        std::fprintf(stderr, "picture_strip: columns, width and height must be positive\n");
        return 2;
    }
    // Rounded up so that a part-filled last row counts: 7 pictures in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int outWidth = columns * width, outHeight = rows * height;
    // Starts all white, which is what remains in unused places of the last row and where a cut
    // reaches past its picture.
    std::vector<unsigned char> out(static_cast<std::size_t>(outWidth) * outHeight * 3, 255);
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0, channels = 0;
        // The last argument asks for RGB whatever the file holds, so the copy below can count on 3
        // bytes a pixel.
        unsigned char* in = stbi_load(argv[7 + i], &w, &h, &channels, 3);
        if (in == nullptr) {
            std::fprintf(stderr, "picture_strip: cannot read %s\n", argv[7 + i]);
            return 1;
        }
        // Places fill left to right, then down: picture 4 of 3 columns lands in column 1, row 1,
        // counted from 0.
        const int left = (i % columns) * width, top = (i / columns) * height;
        for (int y = 0; y < height && y0 + y < h; ++y) {
            for (int x = 0; x < width && x0 + x < w; ++x) {
                const std::size_t from = (static_cast<std::size_t>(y0 + y) * w + (x0 + x)) * 3;
                const std::size_t to = (static_cast<std::size_t>(top + y) * outWidth + (left + x)) * 3;
                for (int c = 0; c < 3; ++c) out[to + c] = in[from + c];
            }
        }
        stbi_image_free(in);
    }
    if (stbi_write_png(argv[1], outWidth, outHeight, 3, out.data(), outWidth * 3) == 0) {
        std::fprintf(stderr, "picture_strip: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
