// Sound effects through SDL_mixer, and the audio device that they share
// with the music. Without an audio device the game runs on silently.
#include <cstring>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_riff.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

constexpr int kMixChannels = 32;
// Larger than any sound effect (about 25 minutes of CD-quality WAV); a
// larger file is refused rather than read whole.
constexpr std::size_t kLargestSoundFile = 256u * 1024 * 1024;

bool isPlaying(const Sound& sound) {
    return sound.channel >= 0 && Mix_Playing(sound.channel) && Mix_GetChunk(sound.channel) == sound.chunk;
}

}  // namespace

void initSound() {
    auto& kit = state();
    kit.audioOpen = false;
    // A headless run is silent, unless it records its mix with SDL's disk
    // driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE) to measure it.
    if (kit.headless.enabled) {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        if (!driver || std::strcmp(driver, "disk") != 0) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // MIDI is not the mixer's: the kit's own synthesizer plays it.
    Mix_Init(MIX_INIT_OGG);
    // A device buffer of 512 frames (12 ms): the audio callback only mixes
    // (MIDI music is rendered ahead on a thread of its own), so a short
    // buffer is safe, and a sound or piece is heard within the frame.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    kit.audioOpen = true;
    initMusic(!kit.headless.enabled || kit.headless.soundFont);
}

void endSound() {
    auto& kit = state();
    endMusic();
    if (kit.audioOpen) Mix_HaltChannel(-1);
    for (auto& entry : kit.sounds.items) Mix_FreeChunk(entry.second.chunk);
    kit.sounds.items.clear();
    if (kit.audioOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    kit.audioOpen = false;
}

}  // namespace kit::detail

using kit::detail::Sound;
using kit::detail::state;

int KitLoadSound(const char* file) {
    auto& kit = state();
    if (!kit.running || !kit.audioOpen) return -1;
    std::string path = kit::detail::resolvePath(file);
    if (path.empty()) return -1;
    // The file is read whole and closed here: SDL_mixer leaves a file open
    // when it fails on some damaged ones, and a WAV header must not make it
    // allocate more than the file holds.
    std::vector<uint8_t> bytes;
    if (!kit::detail::readFile(path, kit::detail::kLargestSoundFile, bytes)) return -1;
    // Only WAV and Ogg Vorbis: the mixer's other decoders are not the kit's
    // formats (and some of them leak on damaged files).
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!ogg && !kit::detail::isWaveFile(bytes)) return -1;
    kit::detail::fitRiffChunkLengths(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return -1;
    // WAV or Ogg Vorbis by content, decoded whole into the chunk; the
    // reader is closed here, as SDL_mixer does not on every failure.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) return -1;
    Sound sound;
    sound.chunk = chunk;
    sound.file = file;
    return kit.sounds.add(std::move(sound));
}

void KitDeleteSound(int handle, int) {
    Sound* sound = state().sounds.find(handle);
    if (!sound) return;
    Mix_FreeChunk(sound->chunk);  // stops it where it plays
    state().sounds.remove(handle);
}

void KitPlaySound(int handle, int type, int restart) {
    auto& kit = state();
    Sound* sound = kit.sounds.find(handle);
    if (!sound) return;
    if (kit.headless.enabled) kit.headless.sounds.push_back({kit::currentFrame(), sound->file});
    if (!kit::detail::isPlaying(*sound)) {
        sound->channel = Mix_PlayChannel(-1, sound->chunk, 0);
    } else if (restart) {
        Mix_HaltChannel(sound->channel);
        sound->channel = Mix_PlayChannel(sound->channel, sound->chunk, 0);
    }  // else it goes on where it is
    // A sound played to its end holds the game, but the window's events are
    // still handled so that closing the window works. A headless run does
    // not wait in real time.
    if (type != 0 || kit.headless.enabled) return;
    const int channel = sound->channel;
    Mix_Chunk* const chunk = sound->chunk;
    while (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
        if (kit::detail::pumpEvents()) break;
        SDL_Delay(5);
    }
}
