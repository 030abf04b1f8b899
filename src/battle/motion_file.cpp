// The motion file "motion.date" (300 records of 2,401 little-endian int32,
// no header) and the options file "mOption.txt".
#include <cstdio>
#include <vector>

#include "battle/motion_player.h"
#include "platform/kit.h"
#include "robots/byte_io.h"
#include "robots/token_reader.h"

namespace {

const char kMotionFile[] = "motion.date";
const char kOptionsFile[] = "mOption.txt";

// Value k of a record in file order: six per-frame arrays, the sounds, the
// length, the flashes.
template <class M>
auto& valueAt(M& m, std::size_t k) {
    static_assert(Motion::kValueCount == 8 * kMotionFrames + 1);
    decltype(&m.length) const arrays[] = {m.actorCell, m.actorX, m.actorY, m.effectCell,
                                          m.effectX,   m.effectY, m.sound};
    constexpr std::size_t frames = kMotionFrames;
    if (k < 7 * frames) return arrays[k / frames][k % frames];
    if (k == 7 * frames) return m.length;
    return m.flash[k - 7 * frames - 1];
}

}  // namespace

void writeBytes(const Motion& motion, uint8_t* out) {
    for (std::size_t k = 0; k < Motion::kValueCount; ++k) byteio::putInt32(out + 4 * k, valueAt(motion, k));
}

void readBytes(Motion& motion, const uint8_t* in, std::size_t size) {
    std::size_t count = size / 4;
    if (count > Motion::kValueCount) count = Motion::kValueCount;
    for (std::size_t k = 0; k < count; ++k) valueAt(motion, k) = byteio::getInt32(in + 4 * k);
}

void MotionPlayer::load() {
    std::FILE* file = KitOpenFile(kMotionFile, "rb");
    if (!file) {
        save();
        return;
    }
    // A short file fills the records it holds; the rest keep what they had.
    uint8_t record[Motion::kByteSize];
    for (Motion& m : motions) {
        std::size_t got = std::fread(record, 1, sizeof record, file);
        readBytes(m, record, got);
        if (got < sizeof record) break;
    }
    std::fclose(file);
    readOptions(kOptionsFile);
}

void MotionPlayer::save() const {
    // Written beside the file and renamed over it, as saves are, so a full
    // disk never leaves a cut-off motion file for the next run to read.
    std::vector<uint8_t> bytes(std::size_t{kMotionCount} * Motion::kByteSize);
    for (int i = 0; i < kMotionCount; ++i) writeBytes(motions[i], bytes.data() + std::size_t(i) * Motion::kByteSize);
    (void)KitWriteFileReplacing(kMotionFile, bytes.data(), bytes.size());
}

void MotionPlayer::readOptions(const char* fileName) {
    TokenReader in;
    if (!in.openFile(fileName)) return;
    while (in.next()) {
        if (!in.is("zanzou")) continue;
        int mno = 0;
        int count = 0;
        in.readInt(mno);
        in.readInt(count);
        // Motion numbers outside the table have no after-image count to set.
        if (mno >= 0 && mno < kMotionCount) zanzou[mno] = count;
    }
}
