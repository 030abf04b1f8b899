// Writes Ogg Vorbis sounds for tests, with libvorbisenc.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// One Ogg Vorbis stream of interleaved 16-bit samples; streams of other
// serial numbers appended one after another make a chained file.
std::vector<uint8_t> oggVorbis(const std::vector<int16_t>& samples, int channels, long rate, int serial = 1);

// Puts another granule position (the stream's length in frames as its end
// tells it) on the last page of `ogg`, with the page's checksum made anew.
void setLastGranule(std::vector<uint8_t>& ogg, int64_t granule);

}  // namespace testsupport
