// Sound effects and music through SDL_mixer. Without an audio device (or,
// for MIDI, without a sound font) the game runs on silently.
#include <cstdlib>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

constexpr int kMixChannels = 32;

// General MIDI sound fonts of Debian's packages, first found is used.
const char* const kSoundFontSearchList[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

void chooseSoundFont() {
    const char* given = std::getenv("SDL_SOUNDFONTS");
    if (given && *given) return;  // the player's own choice stands
    for (const char* path : kSoundFontSearchList) {
        if (SDL_RWops* probe = SDL_RWFromFile(path, "rb")) {
            SDL_RWclose(probe);
            Mix_SetSoundFonts(path);
            return;
        }
    }
}

void freeMusic() {
    auto& kit = state();
    if (kit.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(kit.music);
        kit.music = nullptr;
    }
}

bool isPlaying(const Sound& sound) {
    return sound.channel >= 0 && Mix_Playing(sound.channel) && Mix_GetChunk(sound.channel) == sound.chunk;
}

}  // namespace

void initSound() {
    auto& kit = state();
    kit.audioOpen = false;
    if (kit.headless.enabled) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID);
    chooseSoundFont();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    kit.audioOpen = true;
}

void endSound() {
    auto& kit = state();
    freeMusic();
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
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // WAV or Ogg Vorbis by content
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
    if (kit::detail::isPlaying(*sound)) {
        if (!restart) return;  // it goes on where it is
        Mix_HaltChannel(sound->channel);
        sound->channel = Mix_PlayChannel(sound->channel, sound->chunk, 0);
    } else {
        sound->channel = Mix_PlayChannel(-1, sound->chunk, 0);
    }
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

void KitPlayMusic(const char* file, int type) {
    auto& kit = state();
    if (kit.headless.enabled) kit.headless.music.push_back({kit::currentFrame(), file ? file : "", type});
    kit::detail::freeMusic();
    if (!kit.audioOpen) return;
    std::string path = kit::detail::resolvePath(file);
    if (path.empty()) return;
    kit.music = Mix_LoadMUS(path.c_str());  // MIDI, Ogg or WAV
    if (kit.music) Mix_PlayMusic(kit.music, type == 3 ? -1 : 1);
}

void KitStopMusic() {
    if (state().audioOpen) Mix_HaltMusic();
}
