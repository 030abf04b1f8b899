// Fast: a motion file "motion.date" decoded from memory record by record, as
// the battle's set-up reads it from the file: a short file fills the
// records it holds, the last one as far as its bytes go. No motion is
// played. The records of an input overwrite the last input's; the table is
// put back to its defaults only once, as that costs far more than a read.
#include <cstddef>
#include <cstdint>

#include "battle/motion_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static MotionPlayer* const player = [] {
        MotionPlayer* made = new MotionPlayer();  // 2.9 MB of motions
        made->init();
        return made;
    }();
    for (Motion& m : player->motions) {
        const std::size_t got = size < Motion::kByteSize ? size : Motion::kByteSize;
        readBytes(m, data, got);
        if (got < Motion::kByteSize) break;
        data += got;
        size -= got;
    }
    return 0;
}
