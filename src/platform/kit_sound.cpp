// Sound effects through SDL_mixer, and the audio device that they share
// with the music. Without an audio device the game runs on silently.
//
// A sound file is decoded by the kit itself into the device's samples
// (kit_sound_decode.h: its size is known before it is held), and the mixer
// plays them from the kit's buffer. What a file gave is kept by its path
// and stamp: loading the same unchanged file again shares its samples (a
// map's settings load their sounds on every visit), a file that failed
// fails again without being read, and samples no handle plays any more are
// kept up to 32 MB, so that a sound deleted and loaded again is not
// decoded anew. All samples held count once against the sounds' budget.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_file_cache.h"
#include "platform/kit_sound_decode.h"
#include "platform/kit_state.h"

namespace kit::detail {

namespace {

constexpr int kMixChannels = 32;
constexpr std::size_t kMostKeptSounds = 512;
constexpr std::size_t kMostUnusedSoundBytes = std::size_t{32} << 20;

std::size_t held = 0;  // bytes of every SoundData alive

}  // namespace

struct SoundData {
    std::vector<uint8_t> samples;
    Mix_Chunk* chunk = nullptr;  // plays `samples`, which it does not own

    explicit SoundData(std::vector<uint8_t> decoded)
        : samples(std::move(decoded)),
          chunk(Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()))) {
        held += samples.capacity();
    }
    // Freeing the chunk halts every channel still playing it.
    ~SoundData() {
        Mix_FreeChunk(chunk);
        held -= samples.capacity();
    }
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;
};

namespace {

// Never destroyed: the kit may end from an exit handler, after the
// destructors of statics have run.
FileCache<SoundData>& keptSounds() {
    static auto* cache = new FileCache<SoundData>(kMostKeptSounds, kMostUnusedSoundBytes);
    return *cache;
}

// The handle whose play each mixer channel started last: handles loaded
// from one file play the same chunk, and a handle's own play is the one on
// its channel that it started.
std::array<int, kMixChannels> channelHandle{};

bool isPlaying(int handle, const Sound& sound) {
    return sound.channel >= 0 && sound.channel < kMixChannels && channelHandle[sound.channel] == handle &&
           Mix_Playing(sound.channel) && Mix_GetChunk(sound.channel) == sound.data->chunk;
}

bool roomFor(std::size_t bytes) { return held <= kSoundBudget && bytes <= kSoundBudget - held; }

// The samples of the sound file at `path` for the device, decoded or kept
// from before; nullptr when it cannot be played or held.
std::shared_ptr<SoundData> loadSoundData(const std::string& path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return nullptr;
    const DeviceLayout device{rate, channels};
    FileCache<SoundData>::Key key{path, {}, std::to_string(rate) + " Hz " + std::to_string(channels)};
    if (!stampFile(path, key.stamp)) return nullptr;
    auto& cache = keptSounds();
    bool failed = false;
    if (auto data = cache.find(key, failed)) return data;
    if (failed) return nullptr;

    std::vector<uint8_t> file;
    if (!readFile(path, kLargestSoundFile, file, &key.stamp)) {
        cache.keep(key, nullptr, 0);
        return nullptr;
    }
    // Samples no handle plays give way first; a sound that does not fit in
    // what is left of the budget fails without being remembered, as it
    // may fit later.
    if (!roomFor(kLargestSound)) cache.dropUnused([] { return roomFor(kLargestSound); });
    const std::size_t limit = std::min(kLargestSound, held < kSoundBudget ? kSoundBudget - held : 0);
    std::vector<uint8_t> samples;
    const SoundDecode result = decodeSound(file, device, limit, samples);
    if (result != SoundDecode::decoded) {
        if (result == SoundDecode::refused || limit == kLargestSound) cache.keep(key, nullptr, 0);
        return nullptr;
    }
    if (!roomFor(samples.capacity())) return nullptr;
    auto data = std::make_shared<SoundData>(std::move(samples));
    if (!data->chunk) return nullptr;
    cache.keep(key, data, data->samples.capacity());
    return data;
}

}  // namespace

std::size_t soundBytesHeld() { return held; }

const void* soundSamplesOf(int handle) {
    const Sound* sound = state().sounds.find(handle);
    return sound ? sound->data->samples.data() : nullptr;
}

bool soundPlays(int handle) {
    const Sound* sound = state().sounds.find(handle);
    return sound && state().audioOpen && isPlaying(handle, *sound);
}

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
    channelHandle.fill(0);
    kit.audioOpen = true;
    initMusic(!kit.headless.enabled || kit.headless.soundFont);
}

void endSound() {
    auto& kit = state();
    endMusic();
    if (kit.audioOpen) Mix_HaltChannel(-1);
    kit.sounds.items.clear();
    keptSounds().clear();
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
    std::shared_ptr<kit::detail::SoundData> data = kit::detail::loadSoundData(path);
    if (!data) return -1;
    Sound sound;
    sound.data = std::move(data);
    sound.file = file;
    return kit.sounds.add(std::move(sound));
}

void KitDeleteSound(int handle, int) {
    Sound* sound = state().sounds.find(handle);
    if (!sound) return;
    // Its own play stops; another handle's play of the same file goes on.
    if (kit::detail::isPlaying(handle, *sound)) Mix_HaltChannel(sound->channel);
    state().sounds.remove(handle);
    kit::detail::keptSounds().trim();
}

void KitPlaySound(int handle, int type, int restart) {
    auto& kit = state();
    Sound* sound = kit.sounds.find(handle);
    if (!sound) return;
    if (kit.headless.enabled) kit.headless.sounds.push_back({kit::currentFrame(), sound->file});
    Mix_Chunk* const chunk = sound->data->chunk;
    if (!kit::detail::isPlaying(handle, *sound)) {
        sound->channel = Mix_PlayChannel(-1, chunk, 0);
    } else if (restart) {
        Mix_HaltChannel(sound->channel);
        sound->channel = Mix_PlayChannel(sound->channel, chunk, 0);
    }  // else it goes on where it is
    if (sound->channel >= 0 && sound->channel < kit::detail::kMixChannels)
        kit::detail::channelHandle[sound->channel] = handle;
    // A sound played to its end holds the game, but the window's events are
    // still handled so that closing the window works. A headless run does
    // not wait in real time.
    if (type != 0 || kit.headless.enabled) return;
    while (kit::detail::isPlaying(handle, *sound)) {
        if (kit::detail::pumpEvents()) break;
        SDL_Delay(5);
    }
}
