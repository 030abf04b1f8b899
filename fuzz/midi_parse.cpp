// A MIDI file, through the music's reader alone: the checks that refuse
// files no real piece resembles, then the synthesizer's player without
// sound font or audio device, run for two seconds of music (a looped piece
// going round as it does in the game).
#include <cstddef>
#include <cstdint>

#include "platform/kit_synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kit::detail::readMidiOffline(data, size, 2000);
    return 0;
}
