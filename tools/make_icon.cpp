// Draws the game's icon into PNG files at build time: make_icon SIZE FILE [SIZE FILE...]
#include <cstdio>
#include <cstdlib>

#include "platform/Icons.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
    // The program name counts in argc, so complete pairs make it odd: two pairs give 5.
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: make_icon SIZE FILE [SIZE FILE...]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        int size = std::atoi(argv[i]);
        // Text that is not a number becomes 0 in atoi and is rejected here; icons from earlier
        // pairs stay written.
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make_icon: size %s out of range 16..1024\n", argv[i]);
            return 2;
        }
        auto px = platform::appIcon(size);
        // Four bytes per pixel with unpadded rows: size 64 has a 256-byte stride.
        if (!stbi_write_png(argv[i + 1], size, size, 4, px.data(), size * 4)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
