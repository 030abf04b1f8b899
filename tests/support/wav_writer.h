// Writes small WAV sounds for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Writes mono 16-bit PCM samples at `sampleRate` samples per second to
// `path`. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate = 22050);

// A square-wave tone of `milliseconds` at `hertz`, for writeWav.
std::vector<int16_t> squareTone(int milliseconds, int hertz = 440, int sampleRate = 22050);

}  // namespace testsupport
