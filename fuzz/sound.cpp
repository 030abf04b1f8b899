// A sound file, through the kit's sound loader: loaded, played in the
// background and to its end, and freed, as the game plays its sounds.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start();
    fuzz::newRun();
    fuzz::writeFile("fuzz.wav", data, size);
    const int sound = KitLoadSound("fuzz.wav");
    KitPlaySound(sound, 1, 1);
    KitPlaySound(sound, 0, 1);
    KitDeleteSound(sound);
    fuzz::resetFolder();
    return 0;
}
