// State shared by the kit's services (internal to src/platform/).
//
// The kit is one global object: the settings made before KitInit, the back
// buffer and its software renderer, the image and sound tables, the font,
// the input sources and the clock. Each service file works on its part.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit_blit.h"
#include "platform/kit_headless.h"

namespace kit::detail {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// An image scaled and mirrored once for a size it is drawn at again and
// again (map chips, sprites, window edges), so drawing it is a plain copy.
struct ImageVariant {
    Sprite sprite;  // its surface has the size it is drawn at
    int flip = SDL_FLIP_NONE;
    bool keyed = false;
    uint32_t lastUse = 0;
};

// A picture as loaded, never changed afterwards: every handle loaded from
// the same unchanged file shares it (see kit_image.cpp).
struct Picture {
    Sprite plain;               // the pixels as loaded, ARGB8888
    Sprite keyed;               // key pixels clear; made on loading when it has any
    uint32_t key = 0;           // colour key 0x00RRGGBB it was loaded with
    bool hasKeyPixels = false;  // some pixel has the key colour
};

// What a handle holds: its picture, and the variants kept for drawing it.
struct Image {
    static constexpr int kVariants = 4;

    std::shared_ptr<const Picture> picture;
    ImageVariant variants[kVariants];

    int width() const { return picture->plain.surface->w; }
    int height() const { return picture->plain.surface->h; }
};

// A file's decoded samples and their mixer chunk (kit_sound.cpp), shared
// by every handle loaded from the same unchanged file.
struct SoundData;

struct Sound {
    std::shared_ptr<SoundData> data;
    std::string file;  // the name the game loaded it with
    int channel = -1;  // mixer channel it last played on
};

// Handles count up from 1 for the whole process and are never reused; a
// deleted entry leaves the table.
template <typename T>
struct HandleTable {
    std::unordered_map<int, T> items;
    int next = 1;

    T* find(int handle) {
        auto found = items.find(handle);
        return found == items.end() ? nullptr : &found->second;
    }
    int add(T item) {
        int handle = next++;
        items.emplace(handle, std::move(item));
        return handle;
    }
    void remove(int handle) { items.erase(handle); }
};

struct HeadlessState {
    bool enabled = false;
    int flips = 0;
    uint32_t clock = 0;
    std::vector<KeyHold> script;
    uint32_t heldKeys = 0;
    bool closeRequested = false;
    std::vector<SoundLogEntry> sounds;
    std::vector<MusicLogEntry> music;
    bool soundFont = false;  // MIDI music is heard, as in a window
};

struct KitState {
    // Settings made before KitInit.
    std::string caption = "Tormelin";
    bool windowed = true;

    bool running = false;
    bool closed = false;    // the window has been closed
    bool focused = true;

    // Window backend only.
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Texture* screenTexture = nullptr;
    SDL_GameController* controller = nullptr;

    // The back buffer, the software renderer that draws lines, triangles
    // and box outlines into it, and a clear to black not yet carried out
    // (a picture covering the whole screen makes it needless).
    SDL_Surface* backBuffer = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool clearPending = false;

    // Drawing state; the colour key stays as set (pure green until then),
    // blending and brightness start anew with each KitInit.
    uint32_t transparentColor = 0x00FF00;
    bool blending = false;
    int blendValue = 255;
    int brightRed = 255, brightGreen = 255, brightBlue = 255;

    HandleTable<Image> images;
    HandleTable<Sound> sounds;

    bool audioOpen = false;

    std::mt19937 random{5489u};

    HeadlessState headless;
};

KitState& state();

// Carries out pending work on the back buffer (a clear), so that its
// pixels are current; every drawing calls it first.
void flushDrawing();

// A colour value times the drawing brightness, with the blend strength as
// its alpha.
SDL_Color drawColour(int colour);

// Service set-up and shut-down. KitInit sets up video, input, sound and
// text in this order (the sound's threads start once the hints are written;
// its sound font is read while the text font is); KitEnd ends video first,
// so that the window closes at once.
bool initVideo();       // back buffer, renderer and (window backend) window
void endVideo();
void initSound();       // audio device and music; failure leaves it silent
void endSound();
void initText();        // font; a missing font only warns
void endText();
// Music, once the audio device is open; `readSoundFont` lets MIDI music be
// heard (a headless run plays it silently unless it asked for the font).
void initMusic(bool readSoundFont);
// Waits for what initMusic started reading (the sound font and the game
// folder's instruments), so that the first frame's piece can start at once.
void finishMusicStartUp();
void endMusic();         // before the audio device closes
// Starts music whose loading has finished; called once per frame.
void pollMusic();
bool musicIsPlaying();
// Milliseconds from the last KitPlayMusic to the first audible sample of its
// MIDI piece in the mix; negative while none has been.
double musicLatencyMs();
void initInput();
void endInput();
void endImages();

// Opens or closes the game controller when one is plugged in or out.
void handleControllerEvent(const SDL_Event& event);
// Handles one window event (close, focus, controller plugged in or out).
void handleEvent(const SDL_Event& event);
// Pumps pending window events without waiting; true once the window closed.
bool pumpEvents();

}  // namespace kit::detail
