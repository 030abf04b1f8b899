// A sound file through the sound reader alone: the checks of its header,
// then its decoding and conversion to the device's samples (44.1 kHz
// stereo), without an audio device, a mixer or a frame. The limit on the
// decoded samples is 1 MB (six seconds) rather than the game's 32 MB, so
// that each input runs fast; a sound past it takes the same paths as one
// past the game's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kit_sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint8_t> samples;
    kit::detail::decodeSound(file, {44100, 2}, std::size_t{1} << 20, samples);
    return 0;
}
