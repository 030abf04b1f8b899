// Music: one piece at a time through SDL_mixer (MIDI through FluidSynth
// with a General MIDI sound font, Ogg Vorbis, WAV). A piece is loaded on a
// loader thread, because reading a large sound font takes a noticeable
// part of a second, and starts in the first frame after it is ready.
#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// General MIDI sound fonts of Debian's packages; the first one found is used.
const char* const kSoundFontSearchList[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

// A piece being loaded. The loader thread writes `music` and then `done`;
// the game's thread reads them only after it has seen `done`.
struct Loading {
    std::string path;
    int loops = 1;
    int request = 0;
    Mix_Music* music = nullptr;
    SDL_atomic_t done{};
    SDL_Thread* thread = nullptr;
};

struct MusicState {
    Mix_Music* playing = nullptr;
    int request = 0;             // counts the game's starts and stops
    Loading* loading = nullptr;  // at most one load at a time
    bool waiting = false;        // a newer piece waits for the loader
    std::string waitingPath;
    int waitingLoops = 1;
};

MusicState music;

int loadMusic(void* data) {
    auto* job = static_cast<Loading*>(data);
    job->music = Mix_LoadMUS(job->path.c_str());
    SDL_AtomicSet(&job->done, 1);
    return 0;
}

void freePlaying() {
    if (!music.playing) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music.playing);
    music.playing = nullptr;
}

// Plays a finished load if it is still what the game asked for last.
void finishLoading() {
    Loading* job = music.loading;
    music.loading = nullptr;
    if (job->thread) SDL_WaitThread(job->thread, nullptr);
    if (job->music && job->request == music.request) {
        freePlaying();
        music.playing = job->music;
        Mix_PlayMusic(music.playing, job->loops);
    } else if (job->music) {
        Mix_FreeMusic(job->music);
    }
    delete job;
}

void startLoading() {
    auto* job = new Loading;
    job->path = music.waitingPath;
    job->loops = music.waitingLoops;
    job->request = music.request;
    music.waiting = false;
    music.loading = job;
    job->thread = SDL_CreateThread(loadMusic, "music loader", job);
    if (!job->thread) {
        loadMusic(job);  // no thread to be had: load it here
        finishLoading();
    }
}

}  // namespace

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

void pollMusic() {
    if (music.loading && SDL_AtomicGet(&music.loading->done)) finishLoading();
    if (!music.loading && music.waiting) startLoading();
}

void endMusic() {
    ++music.request;  // nothing loading now is to be played
    if (music.loading) finishLoading();
    music.waiting = false;
    freePlaying();
}

}  // namespace kit::detail

using kit::detail::music;
using kit::detail::state;

void KitPlayMusic(const char* file, int type) {
    auto& kit = state();
    if (kit.headless.enabled) kit.headless.music.push_back({kit::currentFrame(), file ? file : "", type});
    if (!kit.audioOpen) return;
    kit::detail::freePlaying();
    ++music.request;
    std::string path = kit::detail::resolvePath(file);
    music.waiting = !path.empty();
    music.waitingPath = path;
    music.waitingLoops = type == 3 ? -1 : 1;  // -1 loops for ever
    kit::detail::pollMusic();
}

void KitStopMusic() {
    if (!state().audioOpen) return;
    kit::detail::freePlaying();
    ++music.request;
    music.waiting = false;
}
