// RIFF WAVE files held in memory, made safe to hand to SDL's WAV reader
// (internal to src/platform/).
#pragma once

#include <cstdint>
#include <vector>

namespace kit::detail {

// True for the WAV files SDL reads: "RIFF" (or "RF64") and "WAVE", or a bare
// "WAVE" without the RIFF header.
bool isWaveFile(const std::vector<uint8_t>& bytes);

// SDL allocates as many bytes as a chunk's header claims before it reads
// the chunk, so a few bytes claiming 4 GB of samples would cost 4 GB. This
// cuts the length of the RIFF header and of every chunk to the bytes the
// file really holds after it, which reads the same samples as a truncated
// file does. Bytes that are not a WAV file are left as they are.
void fitRiffChunkLengths(std::vector<uint8_t>& bytes);

}  // namespace kit::detail
