// Sound effect files decoded into the audio device's samples (internal to
// src/platform/).
//
// A sound file comes from the game's folder, which may be a stranger's: a
// small file can claim hours of samples, a sample rate of one a second
// (which SDL's converter cannot resample whole without overflowing) or a
// layout no sound effect has. So the decoded size is known before it is
// held: a WAV file's is worked out from its header before anything is
// decoded, an Ogg Vorbis file's from its pages' granule positions, and its
// decoding, in pieces, stops as soon as its output passes the limit (the
// granule positions may lie). Samples are converted to the device's format
// piece by piece, never the whole sound at once.
//
// Bounds:
//  - a sound file holds at most 64 MB;
//  - a sound decodes to at most 32 MB of the device's samples (about three
//    minutes of 44.1 kHz stereo: far above any sound effect);
//  - all sounds held at once share 128 MB (the pictures have 512 MB of
//    their own, so the whole process stays under 1 GB);
//  - sample rates from 1,000 to 384,000 Hz and 1 to 8 channels play; WAV
//    data that SDL decodes (PCM of 8, 16, 24 or 32 bits, 32-bit float,
//    A-law, mu-law, MS and IMA ADPCM) may take at most 64 MB before it is
//    converted;
//  - a chained Ogg Vorbis file plays only when all its links have one rate
//    and one number of channels.
// A load past any of them fails as an unreadable file does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

constexpr std::size_t kLargestSoundFile = std::size_t{64} << 20;
constexpr std::size_t kLargestSound = std::size_t{32} << 20;
constexpr std::size_t kSoundBudget = std::size_t{128} << 20;

// The audio device's layout. Its samples are signed 16-bit numbers in the
// machine's byte order (the mixer's format), channels interleaved.
struct DeviceLayout {
    int rate = 44100;
    int channels = 2;
};

enum class SoundDecode {
    decoded,
    refused,   // not a sound the kit plays, or past the bounds of every sound
    tooLarge,  // its samples would pass the limit asked for
};

// Decodes a WAV or Ogg Vorbis file (told apart by content) into `samples`
// for the device, at most `limit` bytes of them. The file's RIFF chunk
// lengths are cut to its bytes, and the bytes are let go of as soon as
// they are no longer needed. `samples` holds nothing unless decoded.
SoundDecode decodeSound(std::vector<uint8_t>& file, DeviceLayout device, std::size_t limit,
                        std::vector<uint8_t>& samples);

// Music that is not MIDI, checked and made ready for the mixer's music
// player, which streams it from memory and converts it as it plays, with
// the same bounds on rates and channels as a sound (a WAV file at 1 Hz
// would make the mixer's stream take gigabytes):
//  - an Ogg Vorbis file is left as it is when every stream it begins has a
//    rate and channels a sound may have;
//  - a WAV file is rewritten as its "fmt " and "data" chunks as SDL's reader
//    finds them, when its encoding is one the mixer streams (PCM, 32-bit
//    float, A-law, mu-law): the mixer's own reader would take a later
//    "fmt " chunk, or other chunks, that nothing checked.
// Anything else is `none`.
enum class MusicStream { none, ogg, wave };
MusicStream prepareMusicStream(std::vector<uint8_t>& file);

// The sounds the kit holds now (kit_sound.cpp): their bytes, every file's
// samples counted once however many handles share them.
std::size_t soundBytesHeld();
// The samples a sound handle plays (shared by the handles loaded from one
// unchanged file), nullptr for none.
const void* soundSamplesOf(int handle);
// Whether the sound a handle last started still plays (another handle's
// play of the same samples does not count).
bool soundPlays(int handle);

}  // namespace kit::detail
