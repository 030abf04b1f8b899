// The motion options "mOption.txt" (after-images per motion): read with the
// sample's first motions as the battle's set-up reads them, then the first
// motions given after-images, up to four, are played to their ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "motion_play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] {
        fuzz::addSampleFiles({"Bmascot0.bmp", "Bmascot1.bmp"});
        fuzz::addBaseFile("motion.date", fuzz::sampleFile("motion.date").substr(0, 40 * Motion::kByteSize));
    });
    fuzz::newRun();
    fuzz::writeFile("mOption.txt", data, size);
    const MotionPlayer& player = fuzz::loadMotions();
    int played = 0;
    for (int m = 0; m < kMotionCount && played < 4; ++m) {
        if (player.zanzou[m] == 0) continue;
        fuzz::playMotion(m, played % 2);
        ++played;
    }
    fuzz::resetFolder();
    return 0;
}
