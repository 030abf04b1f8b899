// Control of the headless backend for tests and tools.
#include "platform/kit_headless.h"

#include <SDL_image.h>

#include "platform/kit_state.h"

namespace kit {

using detail::state;

// Names must match exactly, case included; an unknown name gives 0, which is no key.
uint32_t headlessKeyByName(const std::string& name) {
    static const struct {
        const char* name;
        uint32_t key;
    } kNames[] = {
        {"Up", KeyUp}, {"Down", KeyDown},     {"Left", KeyLeft},     {"Right", KeyRight},
        {"Z", KeyZ},   {"X", KeyX},           {"A", KeyA},           {"LShift", KeyLShift},
        {"Escape", KeyEscape}, {"F1", KeyF1}, {"F2", KeyF2},         {"F3", KeyF3},
    };
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.key;
    return 0;
}

void useHeadless(uint32_t seed) {
    auto& headless = state().headless;
    // The whole headless state is reset first, so script, held keys, logs and flip count start
    // empty, and the random seed is set so that a run repeats.
    headless = detail::HeadlessState{};
    headless.enabled = true;
    seedRandom(seed);
}

bool isHeadless() { return state().headless.enabled; }

void useWindow() { state().headless.enabled = false; }

void setKeyScript(std::vector<KeyHold> holds) {
    // A script and fixed held keys exclude each other: setting one clears the other.
    state().headless.script = std::move(holds);
    state().headless.heldKeys = 0;
}

void setHeldKeys(uint32_t keys) {
    state().headless.script.clear();
    state().headless.heldKeys = keys;
}

// Frames count from 1, so before the first flip this is frame 1.
int currentFrame() { return 1 + state().headless.flips; }

void seedRandom(uint32_t seed) { state().random.seed(seed); }

uint32_t backBufferPixel(int x, int y) {
    SDL_Surface* buffer = state().backBuffer;
    if (!buffer || x < 0 || y < 0 || x >= buffer->w || y >= buffer->h) return 0;
    // Drawing still queued on the renderer is flushed first, so the pixel read includes it.
    detail::flushDrawing();
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(buffer->pixels) + y * buffer->pitch);
    // The top byte is masked off, leaving 0xRRGGBB; outside the buffer the answer is 0, the same
    // as black.
    return row[x] & 0xFFFFFF;
}

bool saveBackBufferPng(const std::string& path) {
    SDL_Surface* buffer = state().backBuffer;
    if (!buffer) return false;
    detail::flushDrawing();
    // Without the alpha channel, which means nothing on the screen.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(buffer, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    bool saved = IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return saved;
}

const std::vector<SoundLogEntry>& soundLog() { return state().headless.sounds; }
const std::vector<MusicLogEntry>& musicLog() { return state().headless.music; }

bool musicPlaying() { return state().audioOpen && detail::musicIsPlaying(); }

void useSoundFont(bool use) { state().headless.soundFont = use; }

// Gives -1 while audio is not open.
double musicLatencyMs() { return state().audioOpen ? detail::musicLatencyMs() : -1; }

void requestClose() {
    auto& kit = state();
    // Headless, or without a window, there is no event queue to post to, so only the flag is set;
    // otherwise an SDL_QUIT event takes the same path as closing the window.
    if (kit.headless.enabled || !kit.window) {
        kit.headless.closeRequested = true;
        return;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace kit
