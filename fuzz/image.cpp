// A picture file, through the kit's image loader: loaded whole and cut into
// cells, as the game loads its pictures and sheets, then drawn plain,
// stretched, mirrored and in parts, with and without the colour key. Each
// is loaded twice, and once more after its handles are deleted, as scripts
// load the same file again: the later loads share what the first made.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start();
    fuzz::writeFile("fuzz.bmp", data, size);
    const int picture = KitLoadImage("fuzz.bmp");
    const int same = KitLoadImage("fuzz.bmp");
    int width = 0;
    int height = 0;
    KitGetImageSize(picture, &width, &height);
    KitDrawImage(-3, 5, picture, 1);
    KitDrawImage(600, 400, same, 0);
    KitDrawImageStretched(10, 10, 100, 60, picture, 1);
    KitDrawImageStretched(300, 200, 20, 10, same, 0);
    KitDrawImagePart(50, 50, width / 4, height / 4, width / 2, height / 2, picture, 1, 1);
    KitDeleteImage(picture);
    KitDeleteImage(same);
    const int again = KitLoadImage("fuzz.bmp");
    KitDrawImageStretched(0, 0, 64, 48, again, 1);
    KitDeleteImage(again);

    int cells[8];
    int sameCells[8];
    if (KitLoadImageTiles("fuzz.bmp", 8, 4, 2, 16, 16, cells) == 0 &&
        KitLoadImageTiles("fuzz.bmp", 8, 4, 2, 16, 16, sameCells) == 0) {
        for (int i = 0; i < 8; ++i) {
            KitDrawImageStretched(32 * i, 0, 32 * i + 32, 32, cells[i], 1);
            KitDrawImage(32 * i, 40, sameCells[i], 1);
            KitDeleteImage(cells[i]);
            KitDeleteImage(sameCells[i]);
        }
    }
    KitClearScreen();
    fuzz::resetFolder();
    return 0;
}
