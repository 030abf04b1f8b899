// MIDI music through FluidSynth, mixed by SDL_mixer's music hook.
#include "platform/kit_synth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/kit_midi_scan.h"

namespace kit::detail {

struct MidiPiece {
    fluid_player_t* player = nullptr;
    std::atomic<uint64_t> heardAt{0};
};

namespace {

// General MIDI sound fonts of Debian's packages; the first one found is used
// unless the player names their own in SDL_SOUNDFONTS (paths separated by
// ':', as SDL_mixer reads it).
const char* const kSoundFontSearchList[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

// The channels' own instruments after a reset (piano, standard drum kit):
// kept loaded for the run, since every reset selects them again.
constexpr MidiPreset kResetPresets[] = {{0, 0}, {kPercussionBank, 0}};

// Frames rendered at a time inside the audio callback.
constexpr int kBlockFrames = 256;

struct Synth {
    int frequency = MIX_DEFAULT_FREQUENCY;
    int channels = 2;
    bool usable = false;       // the device takes 16-bit samples
    bool readSoundFont = false;
    bool prepared = false;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int fontId = -1;
    std::vector<MidiPreset> pinned;  // the last piece's instruments

    MidiPiece* playing = nullptr;
};

Synth synth;

bool isFile(const std::string& path) {
    if (SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb")) {
        SDL_RWclose(probe);
        return true;
    }
    return false;
}

std::string chooseSoundFont() {
    if (const char* given = std::getenv("SDL_SOUNDFONTS"); given && *given) {
        std::string list = given;
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            std::string path = list.substr(start, end - start);
            if (!path.empty() && isFile(path)) return path;
            start = end + 1;
        }
        return {};  // the player's own choice stands, even when it fails
    }
    for (const char* path : kSoundFontSearchList)
        if (isFile(path)) return path;
    return {};
}

// The preset that a program change selects: the one asked for, or the
// synthesizer's stand-in when the font lacks it (the same program in bank 0;
// the standard kit for percussion).
bool findPreset(MidiPreset wanted, MidiPreset* found) {
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth.synth, synth.fontId);
    if (!font) return false;
    const MidiPreset standIn =
        wanted.bank == kPercussionBank ? MidiPreset{kPercussionBank, 0} : MidiPreset{0, wanted.program};
    for (MidiPreset candidate : {wanted, standIn}) {
        if (fluid_sfont_get_preset(font, candidate.bank, candidate.program)) {
            *found = candidate;
            return true;
        }
    }
    return false;
}

bool isResetPreset(MidiPreset preset) {
    return std::find(std::begin(kResetPresets), std::end(kResetPresets), preset) != std::end(kResetPresets);
}

// Keeps exactly the instruments of the next piece loaded, beside the reset
// ones: the last piece's others are let go first, so that the two are
// never held together.
void pinInstruments(const std::vector<uint8_t>& file) {
    if (synth.fontId < 0) return;
    std::vector<MidiPreset> next;
    for (MidiPreset wanted : midiPresets(file.data(), file.size())) {
        MidiPreset found;
        if (findPreset(wanted, &found) && !isResetPreset(found)) next.push_back(found);
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    for (MidiPreset old : synth.pinned)
        if (!std::binary_search(next.begin(), next.end(), old))
            fluid_synth_unpin_preset(synth.synth, synth.fontId, old.bank, old.program);
    for (MidiPreset preset : next)
        if (!std::binary_search(synth.pinned.begin(), synth.pinned.end(), preset))
            fluid_synth_pin_preset(synth.synth, synth.fontId, preset.bank, preset.program);
    synth.pinned = std::move(next);
}

void readSoundFont() {
    std::string path = chooseSoundFont();
    if (path.empty()) return;
    synth.fontId = fluid_synth_sfload(synth.synth, path.c_str(), 1);
    if (synth.fontId < 0) return;
    for (MidiPreset preset : kResetPresets)
        fluid_synth_pin_preset(synth.synth, synth.fontId, preset.bank, preset.program);
}

// A looped piece asks for one more pass whenever its player moves on in a
// pass, which it does only once the file has been read. A file that the
// player cannot read, or that lasts no time at all, thus ends instead of
// being read again and again inside the audio callback for ever (which is
// what FluidSynth's own endless looping does with such a file).
int keepLooping(void* player, int) {
    fluid_player_set_loop(static_cast<fluid_player_t*>(player), 1);
    return FLUID_OK;
}

int16_t toSample(float value) {
    float scaled = std::nearbyint(value * 32767.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// The music hook: fills the (silent) stream with the synthesizer's output
// before SDL_mixer adds the sound effects.
void SDLCALL mixMidi(void* data, Uint8* stream, int bytes) {
    auto* piece = static_cast<MidiPiece*>(data);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int channels = synth.channels;
    int frames = bytes / static_cast<int>(sizeof(int16_t)) / channels;
    float left[kBlockFrames];
    float right[kBlockFrames];
    bool audible = false;
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        fluid_synth_write_float(synth.synth, n, left, 0, 1, right, 0, 1);
        for (int i = 0; i < n; ++i, out += channels) {
            if (channels == 1) {
                out[0] = toSample((left[i] + right[i]) * 0.5f);
            } else {
                out[0] = toSample(left[i]);
                out[1] = toSample(right[i]);
            }
            audible = audible || out[0] != 0 || out[channels - 1] != 0;
        }
        frames -= n;
    }
    if (audible && piece->heardAt.load(std::memory_order_relaxed) == 0)
        piece->heardAt.store(SDL_GetPerformanceCounter(), std::memory_order_relaxed);
}

}  // namespace

void openSynth(int frequency, uint16_t format, int channels, bool readSoundFont) {
    synth = Synth{};
    synth.frequency = frequency;
    synth.channels = channels;
    synth.usable = format == AUDIO_S16SYS && channels >= 1;
    synth.readSoundFont = readSoundFont;
    // The kit writes no log: FluidSynth's notes on damaged files and missing
    // instruments go nowhere.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

void closeSynth() {
    if (synth.synth) delete_fluid_synth(synth.synth);
    if (synth.settings) delete_fluid_settings(synth.settings);
    synth = Synth{};
}

void prepareSynth() {
    if (synth.prepared || !synth.usable) return;
    synth.prepared = true;
    synth.settings = new_fluid_settings();
    if (!synth.settings) return;
    fluid_settings_setnum(synth.settings, "synth.sample-rate", synth.frequency);
    // Full gain, as SDL_mixer plays MIDI at full music volume.
    fluid_settings_setnum(synth.settings, "synth.gain", 1.0);
    fluid_settings_setint(synth.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(synth.settings, "synth.lock-memory", 0);
    fluid_settings_setstr(synth.settings, "player.timing-source", "sample");
    if (!synth.readSoundFont) {
        // Nothing can sound: save the effects' work.
        fluid_settings_setint(synth.settings, "synth.reverb.active", 0);
        fluid_settings_setint(synth.settings, "synth.chorus.active", 0);
    }
    synth.synth = new_fluid_synth(synth.settings);
    if (synth.synth && synth.readSoundFont) readSoundFont();
}

MidiPiece* loadMidiPiece(const std::vector<uint8_t>& file, bool loop) {
    prepareSynth();
    if (!synth.synth) return nullptr;
    // Nothing plays now: the last piece's channels and voices are cleared,
    // which also lets go of its instruments.
    fluid_synth_system_reset(synth.synth);
    pinInstruments(file);
    auto* piece = new MidiPiece;
    piece->player = new_fluid_player(synth.synth);
    if (!piece->player || fluid_player_add_mem(piece->player, file.data(), file.size()) != FLUID_OK) {
        freeMidiPiece(piece);
        return nullptr;
    }
    // One pass at a time, even for a looped piece: see keepLooping.
    fluid_player_set_loop(piece->player, 1);
    if (loop) fluid_player_set_tick_callback(piece->player, keepLooping, piece->player);
    return piece;
}

void playMidiPiece(MidiPiece* piece) {
    fluid_player_play(piece->player);
    synth.playing = piece;
    Mix_HookMusic(mixMidi, piece);
}

void freeMidiPiece(MidiPiece* piece) {
    if (!piece) return;
    if (synth.playing == piece) {
        Mix_HookMusic(nullptr, nullptr);  // returns once the audio callback has let go
        synth.playing = nullptr;
    }
    if (piece->player) delete_fluid_player(piece->player);
    delete piece;
}

bool midiPiecePlaying(const MidiPiece* piece) {
    return piece && fluid_player_get_status(piece->player) == FLUID_PLAYER_PLAYING;
}

uint64_t midiPieceHeardAt(const MidiPiece* piece) {
    return piece ? piece->heardAt.load(std::memory_order_relaxed) : 0;
}

}  // namespace kit::detail
