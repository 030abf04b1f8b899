// The motion file "motion.date": read as the battle's set-up reads it, then
// each motion it holds whole, up to three, is played to its end on
// alternate sides, each followed by a damage number where the robot stands.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "motion_play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] { fuzz::addSampleFiles({"Bmascot0.bmp", "Bmascot1.bmp"}); });
    fuzz::newRun();
    fuzz::writeFile("motion.date", data, size);
    fuzz::loadMotions();
    const std::size_t records = size / Motion::kByteSize;
    for (std::size_t m = 0; m < records && m < 3; ++m) fuzz::playMotion(static_cast<int>(m), static_cast<int>(m % 2));
    fuzz::resetFolder();
    return 0;
}
