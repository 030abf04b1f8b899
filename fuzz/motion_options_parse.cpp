// Fast: a motion options file "mOption.txt" (after-images per motion) read
// into the motion player. The reader takes a file name, so the input is
// written once to the private folder.
#include <cstddef>
#include <cstdint>

#include "battle/motion_player.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::startBare();
    static MotionPlayer* const player = new MotionPlayer();  // 2.9 MB of motions
    for (int& count : player->zanzou) count = 0;
    fuzz::writeFile("mOption.txt", data, size);
    player->readOptions("mOption.txt");
    return 0;
}
