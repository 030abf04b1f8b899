// MIDI music through FluidSynth, rendered on a thread of its own and mixed
// after the mixer's channels and music.
#include "platform/kit_synth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <string>

#include "platform/kit_file.h"
#include "platform/kit_midi_scan.h"

namespace kit::detail {

struct MidiPiece {
    std::vector<uint8_t> file;         // until its player has read it
    std::vector<MidiPreset> presets;   // the instruments it selects
    uint16_t resetChannels = 0;        // channels that play their reset instrument first
    bool loop = false;
    bool silent = false;               // holds no note or no time
    double lengthMs = 0;               // time of its last event
    fluid_player_t* player = nullptr;  // made by the synthesizer's thread when it starts
    uint32_t request = 0;              // the request that played it; 0 before
    std::atomic<bool> ended{false};    // its player could not take the file
    int lastTick = 0;                  // of its last event played, for the synthesizer's thread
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

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;

// Frames of one rendered block (5.8 ms at 44.1 kHz).
constexpr int kBlockFrames = 256;
// Blocks of the piece asked for that the synthesizer's thread keeps
// rendered ahead of the audio callback (139 ms): many of the device's
// buffers, with time to spare for loading an instrument or for the thread
// being held up on a busy machine. A change of piece does not wait for them.
constexpr uint64_t kAheadBlocks = 24;
// The ring also holds what is left of the last piece while it fades out.
constexpr uint64_t kRingBlocks = 2 * kAheadBlocks + 2;
// A stop or a change fades the last piece out over this many frames
// (about 6 ms) instead of cutting it.
constexpr int kFadeFrames = 256;
// Time for a fade to be mixed: one device buffer and the fade itself.
constexpr Uint32 kFadeMs = 25;
// FluidSynth's output level. With the General MIDI font a full ensemble
// playing loud stays near -4 dBFS at this gain, about as loud as the game's
// sound effects; the limiter below keeps anything louder under full scale.
constexpr double kSynthGain = 0.3;
// Below this a rendered block is silence (-60 dBFS): a piece played once
// has ended when its player is done and only such a tail of its last notes
// and reverberation is left.
constexpr float kSilence = 1.0f / 1024.0f;

struct Block {
    uint32_t request = 0;  // the request it was rendered for
    bool last = false;     // a piece played once is done and silent from here on
    float samples[kBlockFrames * 2];  // left and right, interleaved
};

struct Synth {
    int frequency = MIX_DEFAULT_FREQUENCY;
    int channels = 2;
    bool usable = false;  // the device takes 16-bit samples
    bool readSoundFont = false;
    bool prepared = false;

    // Every FluidSynth call on the synthesizer and its players holds this.
    // Only the loader's and the synthesizer's threads take it.
    std::mutex fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;  // set under `fluid` once it is ready
    int fontFile = -1;               // the sound font, open for the run
    int fontId = -1;
    std::vector<MidiPreset> loaded;  // pinned for the run; loader thread only
    // The presets asked for so far, sorted, whether the font had them or a
    // stand-in; written by the loader thread, read by the game's.
    mutable std::mutex loadedLock;
    std::vector<MidiPreset> asked;

    // The request of the game's thread, held only to read or write it.
    std::mutex requestLock;
    uint32_t request = 0;              // counts plays and stops
    MidiPiece* requested = nullptr;    // the piece to render
    std::vector<MidiPiece*> letGo;     // pieces to free
    std::atomic<uint32_t> wanted{0};   // `request`, for the audio thread

    // Rendered blocks: the synthesizer's thread writes, the audio thread reads.
    Block ring[kRingBlocks];
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> read{0};
    SDL_sem* wake = nullptr;  // posted when blocks have been read or a request changed
    SDL_Thread* thread = nullptr;
    std::atomic<bool> quit{false};

    // The audio thread's own.
    int offset = 0;          // frames of the ring's first block already mixed
    uint32_t noticed = 0;    // the request it has seen last
    int fadeLeft = 0;        // frames of fading out still to go
    float lastLeft = 0;      // the last frame mixed, which dies away when
    float lastRight = 0;     // the ring runs dry instead of stopping dead
    std::atomic<uint32_t> heardRequest{0};
    std::atomic<uint32_t> endedRequest{0};  // the request whose last block has been mixed
    std::atomic<uint64_t> heardAt{0};
};

std::unique_ptr<Synth> synth;

// Opens the sound font at `path` when it is a regular file (a FIFO named
// by SDL_SOUNDFONTS would otherwise hold the start-up for ever); -1 else.
int openSoundFont(const std::string& path) { return openRegularFile(path, O_RDONLY); }

// The sound font to read, opened: the player's own choice in SDL_SOUNDFONTS
// (paths separated by ':', as SDL_mixer reads it), else the first of
// Debian's. -1 when there is none.
int chooseSoundFont() {
    if (const char* given = std::getenv("SDL_SOUNDFONTS"); given && *given) {
        std::string list = given;
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            std::string path = list.substr(start, end - start);
            if (!path.empty())
                if (const int fd = openSoundFont(path); fd >= 0) return fd;
            start = end + 1;
        }
        return -1;  // the player's own choice stands, even when it fails
    }
    for (const char* path : kSoundFontSearchList)
        if (const int fd = openSoundFont(path); fd >= 0) return fd;
    return -1;
}

// The preset that a program change selects: the one asked for, or the
// synthesizer's stand-in when the font lacks it (the same program in bank 0;
// the standard kit for percussion).
bool findPreset(fluid_sfont_t* font, MidiPreset wanted, MidiPreset* found) {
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

// Loads the instruments not loaded yet and keeps them for the run: a piece
// played again, or another with the same instruments, starts at once. One
// instrument at a time, so that the piece that plays meanwhile is rendered
// between them, and loading can be called off between them.
void pinInstruments(const std::vector<MidiPreset>& presets, const std::atomic<bool>& cancel) {
    Synth& s = *synth;
    if (s.fontId < 0) return;
    for (MidiPreset wanted : presets) {
        if (cancel.load(std::memory_order_relaxed)) return;
        {
            std::lock_guard lock(s.loadedLock);
            if (std::binary_search(s.asked.begin(), s.asked.end(), wanted)) continue;
        }
        {
            std::lock_guard lock(s.fluid);
            fluid_sfont_t* font = fluid_synth_get_sfont_by_id(s.synth, s.fontId);
            MidiPreset found;
            if (font && findPreset(font, wanted, &found) &&
                std::find(s.loaded.begin(), s.loaded.end(), found) == s.loaded.end()) {
                fluid_synth_pin_preset(s.synth, s.fontId, found.bank, found.program);
                s.loaded.push_back(found);
            }
        }
        std::lock_guard lock(s.loadedLock);
        auto at = std::lower_bound(s.asked.begin(), s.asked.end(), wanted);
        if (at == s.asked.end() || *at != wanted) s.asked.insert(at, wanted);
    }
}

// Reads the sound font into the synthesizer `fs`. FluidSynth opens it by
// name, now and again whenever it loads an instrument's samples, so it is
// given the name of the descriptor opened here: whatever comes to stand at
// the font's path meanwhile, FluidSynth reads the file that was checked.
void readSoundFont(fluid_synth_t* fs) {
    Synth& s = *synth;
    s.fontFile = chooseSoundFont();
    if (s.fontFile < 0) return;
    const std::string name = "/proc/self/fd/" + std::to_string(s.fontFile);
    // Without selecting the reset instruments on every channel, which would
    // load them whether a piece uses them or not.
    s.fontId = fluid_synth_sfload(fs, name.c_str(), 0);
}

// Every voice silent and every channel as after a MIDI reset, except that
// a channel has no instrument until the piece selects one: selecting the
// reset instruments (the piano, the drum kit) would load them whether the
// piece uses them or not. The channels that the piece plays before their
// first program change get their reset instrument, loaded with the piece's
// own. Holds the FluidSynth lock.
void resetChannels(const MidiPiece* piece) {
    fluid_synth_t* fs = synth->synth;
    if (!fs) return;  // nothing made yet: nothing sounds
    fluid_synth_all_sounds_off(fs, -1);
    for (int c = 0; c < kChannels; ++c) {
        fluid_synth_cc(fs, c, 121, 0);  // reset all controllers
        // What that reset leaves as it is: bank, volume, pan, effect sends.
        for (auto [control, value] : {std::pair{0, 0}, {32, 0}, {7, 100}, {10, 64}, {91, 40}, {93, 0}})
            fluid_synth_cc(fs, c, control, value);
        fluid_synth_pitch_wheel_sens(fs, c, 2);
        fluid_synth_unset_program(fs, c);
        if (piece && synth->fontId >= 0 && (piece->resetChannels >> c & 1))
            fluid_synth_program_select(fs, c, synth->fontId, c == kPercussionChannel ? kPercussionBank : 0, 0);
    }
}

// A looped piece asks for one more pass whenever its player moves on in a
// pass, which it does only once the file has been read. A file that the
// player cannot read thus ends instead of being read again and again for
// ever (which is what FluidSynth's own endless looping does with such a
// file).
int keepLooping(void* player, int) {
    fluid_player_set_loop(static_cast<fluid_player_t*>(player), 1);
    return FLUID_OK;
}

// Hands a looped piece's events to the synthesizer. Its player does not
// reset the synthesizer between passes, which would select the piano and
// drum kit on every channel and so load them in the middle of the music;
// instead each pass starts from the channels the first one started from,
// reset here as its first event comes (its tick is then back at the start).
int playLoopedEvent(void* data, fluid_midi_event_t* event) {
    auto* piece = static_cast<MidiPiece*>(data);
    const int tick = fluid_player_get_current_tick(piece->player);
    if (tick < piece->lastTick) resetChannels(piece);
    piece->lastTick = tick;
    return fluid_synth_handle_midi_event(synth->synth, event);
}

// Each frame mixed after the ring has run dry keeps this much of the last
// one: it dies away within a few milliseconds instead of clicking.
constexpr float kDryDecay = 0.97f;
// Half the step of a 16-bit sample: anything quieter is not heard.
constexpr float kLeastSample = 0.5f / 32767.0f;
// The mixer mixes each sound effect and its own music at this volume, a
// quarter of full: its sums, clipped at full scale, then have room for four
// sounds at full scale at once. The last stage of the mix (mixFinal) brings
// them back to their level (a sample of value v means v * kMixerGain).
constexpr int kMixerVolume = MIX_MAX_VOLUME / 4;
constexpr float kMixerGain = static_cast<float>(MIX_MAX_VOLUME) / kMixerVolume / 32768.0f;

// Passes quiet samples as they are and bends louder ones smoothly towards a
// ceiling just below full scale, which even a sum far beyond full scale
// does not pass.
float limit(float value) {
    constexpr float kKnee = 0.8f;
    constexpr float kCeiling = 0.98f;
    const float size = std::fabs(value);
    if (size <= kKnee) return value;
    return std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((size - kKnee) / (kCeiling - kKnee)), value);
}

int16_t toSample(float value) {
    return static_cast<int16_t>(std::clamp(std::nearbyint(value * 32767.0f), -32768.0f, 32767.0f));
}

// Frees pieces (their players) under the FluidSynth lock.
void freePieces(std::vector<MidiPiece*>& pieces) {
    if (pieces.empty()) return;
    std::lock_guard lock(synth->fluid);
    for (MidiPiece* piece : pieces) {
        if (piece->player) delete_fluid_player(piece->player);
        delete piece;
    }
    pieces.clear();
}

// Makes the piece's player and starts it; false when FluidSynth cannot take
// the file. Holds the FluidSynth lock.
bool startPlayer(MidiPiece& piece) {
    if (!piece.player) {
        piece.player = new_fluid_player(synth->synth);
        if (!piece.player) return false;
        const bool added = fluid_player_add_mem(piece.player, piece.file.data(), piece.file.size()) == FLUID_OK;
        std::vector<uint8_t>().swap(piece.file);  // the player keeps its own copy
        if (!added) return false;
        // One pass at a time, even for a looped piece: see keepLooping.
        fluid_player_set_loop(piece.player, 1);
        if (piece.loop) {
            fluid_player_set_tick_callback(piece.player, keepLooping, piece.player);
            fluid_player_set_playback_callback(piece.player, playLoopedEvent, &piece);
        }
    }
    return fluid_player_play(piece.player) == FLUID_OK;
}

// The synthesizer's thread: follows the game's requests and keeps the
// piece asked for rendered ahead of the audio callback.
int runSynth(void*) {
    Synth& s = *synth;
    // Above the game's thread, as the audio thread is: the ring must not run dry.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    MidiPiece* current = nullptr;
    uint64_t renderedFrames = 0;  // of the current piece
    uint32_t request = 0;
    uint64_t requestStart = 0;  // the first block rendered for it
    std::vector<MidiPiece*> letGo;
    for (;;) {
        MidiPiece* wanted;
        uint32_t wantedRequest;
        {
            std::lock_guard lock(s.requestLock);
            wanted = s.requested;
            wantedRequest = s.request;
            letGo.insert(letGo.end(), s.letGo.begin(), s.letGo.end());
            s.letGo.clear();
        }
        if (wantedRequest != request) {
            std::lock_guard lock(s.fluid);
            if (current && current->player) fluid_player_stop(current->player);
            current = wanted && !wanted->silent ? wanted : nullptr;
            resetChannels(current);
            renderedFrames = 0;
            request = wantedRequest;
            requestStart = s.written.load(std::memory_order_relaxed);
            if (current && !startPlayer(*current)) {
                current->ended.store(true, std::memory_order_release);
                current = nullptr;
            }
        }
        freePieces(letGo);  // `current` is never among them: it was asked for after them
        if (s.quit.load(std::memory_order_acquire)) return 0;

        const uint64_t written = s.written.load(std::memory_order_relaxed);
        const uint64_t read = s.read.load(std::memory_order_acquire);
        const bool room = written - read < kRingBlocks && written - std::max(read, requestStart) < kAheadBlocks;
        if (!current || !room) {
            SDL_SemWaitTimeout(s.wake, 20);
            continue;
        }
        Block& block = s.ring[written % kRingBlocks];
        float left[kBlockFrames];
        float right[kBlockFrames];
        bool done;
        {
            std::lock_guard lock(s.fluid);
            fluid_synth_write_float(s.synth, kBlockFrames, left, 0, 1, right, 0, 1);
            done = fluid_player_get_status(current->player) == FLUID_PLAYER_DONE;
            // FluidSynth's player counts as playing until every voice has
            // ended, which a note left held (or held at no volume) never
            // does. A piece played once is done at the time of its last
            // event: what it leaves held is let go then, and it ends once
            // what is left has died away.
            const double playedMs = static_cast<double>(renderedFrames) * 1000.0 / s.frequency;
            if (!current->loop && !done && playedMs >= current->lengthMs) {
                if (playedMs - 1000.0 * kBlockFrames / s.frequency < current->lengthMs) {
                    for (int c = 0; c < kChannels; ++c) fluid_synth_cc(s.synth, c, 64, 0);  // pedals up
                    fluid_synth_all_notes_off(s.synth, -1);
                }
                done = true;
            }
        }
        renderedFrames += kBlockFrames;
        float peak = 0;
        for (int i = 0; i < kBlockFrames; ++i) {
            block.samples[2 * i] = left[i];
            block.samples[2 * i + 1] = right[i];
            peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
        }
        block.request = request;
        block.last = done && peak < kSilence;
        s.written.store(written + 1, std::memory_order_release);
        if (block.last) current = nullptr;
    }
}

// Takes `frames` frames of the rendered blocks (left and right) into
// `midi`, zero where there are none. When the piece asked for has changed,
// what is left of the last one fades out over kFadeFrames and the rest of
// it is dropped; when the ring has run dry, the last frame dies away.
// Audio thread.
void takeMidi(Synth& s, float* midi, int frames) {
    // The blocks first, then the request: a block rendered for a request is
    // published after the request was made, so the request read next is at
    // least as new as every block seen (an older one would drop the newest
    // blocks unheard).
    const uint64_t written = s.written.load(std::memory_order_acquire);
    const uint32_t wanted = s.wanted.load(std::memory_order_acquire);
    uint64_t read = s.read.load(std::memory_order_relaxed);
    if (wanted != s.noticed) {
        s.noticed = wanted;
        s.fadeLeft = kFadeFrames;
    }
    bool heard = false;
    int taken = 0;
    while (taken < frames && read < written) {
        const Block& block = s.ring[read % kRingBlocks];
        const bool current = block.request == wanted;
        if (current && block.last) s.endedRequest.store(wanted, std::memory_order_release);
        if (!current && s.fadeLeft == 0) {  // the last piece, faded out
            ++read;
            s.offset = 0;
            continue;
        }
        const float* sample = block.samples + 2 * s.offset;
        float gain = 1.0f;
        if (!current) gain = static_cast<float>(s.fadeLeft--) / kFadeFrames;
        s.lastLeft = midi[2 * taken] = sample[0] * gain;
        s.lastRight = midi[2 * taken + 1] = sample[1] * gain;
        heard = heard || (current && std::max(std::fabs(s.lastLeft), std::fabs(s.lastRight)) >= kLeastSample);
        ++taken;
        if (++s.offset == kBlockFrames) {
            ++read;
            s.offset = 0;
        }
    }
    for (int i = taken; i < frames; ++i) {
        s.lastLeft = std::fabs(s.lastLeft) < kSilence ? 0 : s.lastLeft * kDryDecay;
        s.lastRight = std::fabs(s.lastRight) < kSilence ? 0 : s.lastRight * kDryDecay;
        midi[2 * i] = s.lastLeft;
        midi[2 * i + 1] = s.lastRight;
    }
    s.read.store(read, std::memory_order_release);
    if (heard && s.heardRequest.load(std::memory_order_relaxed) != wanted) {
        s.heardAt.store(SDL_GetPerformanceCounter(), std::memory_order_relaxed);
        s.heardRequest.store(wanted, std::memory_order_release);
    }
}

// The last stage of the mix, after the mixer has mixed the sound effects
// and its own music (at a quarter of their level, see kMixerVolume): brings
// them back to their level, adds the MIDI music, and bends the sum of
// everything below full scale with one soft limiter, so that no sound,
// piece or mix of them clips.
void SDLCALL mixFinal(void*, Uint8* stream, int bytes) {
    Synth& s = *synth;
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int channels = s.channels;
    const int frames = bytes / static_cast<int>(sizeof(int16_t)) / channels;
    constexpr int kPiece = 512;
    float midi[2 * kPiece];
    for (int done = 0; done < frames;) {
        const int n = std::min(kPiece, frames - done);
        takeMidi(s, midi, n);
        for (int i = 0; i < n; ++i) {
            int16_t* frame = out + (done + i) * channels;
            if (channels == 1) {
                frame[0] = toSample(limit(frame[0] * kMixerGain + (midi[2 * i] + midi[2 * i + 1]) * 0.5f));
                continue;
            }
            for (int c = 0; c < channels; ++c)
                frame[c] = toSample(limit(frame[c] * kMixerGain + (c < 2 ? midi[2 * i + c] : 0.0f)));
        }
        done += n;
    }
    SDL_SemPost(s.wake);
}

// Passes a new request to the synthesizer's thread. Game thread.
void ask(MidiPiece* piece, MidiPiece* letGo) {
    Synth& s = *synth;
    {
        std::lock_guard lock(s.requestLock);
        if (piece || !letGo || s.requested == letGo) {
            s.requested = piece;
            ++s.request;
            s.wanted.store(s.request, std::memory_order_release);
            if (piece) piece->request = s.request;
        }
        if (letGo) s.letGo.push_back(letGo);
    }
    if (s.wake) SDL_SemPost(s.wake);
}

// The kit writes no log: FluidSynth's notes on damaged files and missing
// instruments go nowhere.
void silenceFluidSynthLog() {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

void openSynth(int frequency, uint16_t format, int channels, bool readSoundFont) {
    synth = std::make_unique<Synth>();
    synth->frequency = frequency;
    synth->channels = channels;
    synth->usable = format == AUDIO_S16SYS && channels >= 1;
    synth->readSoundFont = readSoundFont;
    silenceFluidSynthLog();
    if (!synth->usable) return;
    // Made before the audio callback that posts it is registered.
    synth->wake = SDL_CreateSemaphore(0);
    Mix_Volume(-1, kMixerVolume);
    Mix_VolumeMusic(kMixerVolume);
    Mix_SetPostMix(mixFinal, nullptr);
}

void closeSynth() {
    if (!synth) return;
    Synth& s = *synth;
    // What played last fades out before the mix lets go of the music.
    if (s.thread && s.wanted.load(std::memory_order_relaxed) != 0) SDL_Delay(kFadeMs);
    if (s.usable) Mix_SetPostMix(nullptr, nullptr);  // returns once the audio callback has let go
    if (s.thread) {
        s.quit.store(true, std::memory_order_release);
        SDL_SemPost(s.wake);
        SDL_WaitThread(s.thread, nullptr);
    }
    freePieces(s.letGo);
    if (s.wake) SDL_DestroySemaphore(s.wake);
    if (s.synth) delete_fluid_synth(s.synth);
    if (s.settings) delete_fluid_settings(s.settings);
    if (s.fontFile >= 0) ::close(s.fontFile);
    synth.reset();
}

void prepareSynth() {
    Synth& s = *synth;
    if (s.prepared || !s.usable || !s.wake) return;
    s.prepared = true;
    s.settings = new_fluid_settings();
    if (!s.settings) return;
    fluid_settings_setnum(s.settings, "synth.sample-rate", s.frequency);
    fluid_settings_setnum(s.settings, "synth.gain", kSynthGain);
    fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s.settings, "synth.lock-memory", 0);
    fluid_settings_setstr(s.settings, "player.timing-source", "sample");
    fluid_settings_setint(s.settings, "player.reset-synth", 0);  // see playLoopedEvent
    if (!s.readSoundFont) {
        // Nothing can sound: save the effects' work.
        fluid_settings_setint(s.settings, "synth.reverb.active", 0);
        fluid_settings_setint(s.settings, "synth.chorus.active", 0);
    }
    fluid_synth_t* made = new_fluid_synth(s.settings);
    if (!made) return;
    if (s.readSoundFont) readSoundFont(made);
    {
        std::lock_guard lock(s.fluid);
        s.synth = made;
    }
    s.thread = SDL_CreateThread(runSynth, "synthesizer", nullptr);
    if (!s.thread) {  // nothing to render with: MIDI stays off
        std::lock_guard lock(s.fluid);
        delete_fluid_synth(s.synth);
        s.synth = nullptr;
    }
}

void preloadInstruments(const std::vector<std::string>& paths, std::size_t byteBudget, uint32_t deadline,
                        const std::atomic<bool>& cancel) {
    prepareSynth();
    if (!synth->synth || synth->fontId < 0) return;
    for (const std::string& path : paths) {
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline) || cancel.load(std::memory_order_relaxed)) return;
        std::vector<uint8_t> bytes;
        if (!readFile(path, std::min(byteBudget, kLargestMidiFile), bytes, nullptr, &cancel)) continue;
        byteBudget -= bytes.size();
        const MidiSummary summary = scanMidi(bytes.data(), bytes.size());
        if (!summary.tooHeavy && !midiIsSilent(summary)) pinInstruments(summary.presets, cancel);
    }
}

MidiPiece* makeMidiPiece(std::vector<uint8_t> file, bool loop) {
    prepareSynth();
    if (!synth->synth) return nullptr;
    MidiSummary summary = scanMidi(file.data(), file.size());
    if (summary.tooHeavy) return nullptr;  // as a file that cannot be read
    auto* piece = new MidiPiece;
    piece->silent = midiIsSilent(summary);
    piece->loop = loop;
    if (!piece->silent) {
        piece->file = std::move(file);
        piece->presets = std::move(summary.presets);
        piece->resetChannels = summary.resetChannels;
        piece->lengthMs = summary.lengthMs;
    }
    return piece;
}

bool midiPieceNeedsInstruments(const MidiPiece* piece) {
    const Synth& s = *synth;
    if (s.fontId < 0) return false;
    std::lock_guard lock(s.loadedLock);
    for (MidiPreset preset : piece->presets)
        if (!std::binary_search(s.asked.begin(), s.asked.end(), preset)) return true;
    return false;
}

void loadMidiInstruments(const MidiPiece* piece, const std::atomic<bool>& cancel) {
    pinInstruments(piece->presets, cancel);
}

void playMidiPiece(MidiPiece* piece) { ask(piece, nullptr); }

void freeMidiPiece(MidiPiece* piece) {
    if (piece) ask(nullptr, piece);
}

bool midiPiecePlaying(const MidiPiece* piece) {
    return piece && !piece->silent && piece->request != 0 && !piece->ended.load(std::memory_order_acquire) &&
           synth->endedRequest.load(std::memory_order_acquire) != piece->request;
}

uint64_t midiPieceHeardAt(const MidiPiece* piece) {
    if (!piece || piece->request == 0 || synth->heardRequest.load(std::memory_order_acquire) != piece->request)
        return 0;
    return synth->heardAt.load(std::memory_order_relaxed);
}

bool readMidiOffline(const uint8_t* data, std::size_t size, int ms) {
    constexpr int kRate = 8000;  // FluidSynth's lowest sample rate
    struct Offline {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* synth = nullptr;
        Offline() {
            silenceFluidSynthLog();
            fluid_settings_setnum(settings, "synth.sample-rate", kRate);
            fluid_settings_setint(settings, "synth.reverb.active", 0);
            fluid_settings_setint(settings, "synth.chorus.active", 0);
            fluid_settings_setstr(settings, "player.timing-source", "sample");
            synth = new_fluid_synth(settings);
        }
        ~Offline() {
            delete_fluid_synth(synth);
            delete_fluid_settings(settings);
        }
    };
    static Offline offline;
    const MidiSummary summary = scanMidi(data, size);
    if (summary.tooHeavy || !offline.synth) return false;
    if (midiIsSilent(summary)) return true;
    fluid_player_t* player = new_fluid_player(offline.synth);
    if (!player) return false;
    const bool added = fluid_player_add_mem(player, data, size) == FLUID_OK;
    if (added) {
        fluid_player_set_loop(player, 1);
        fluid_player_set_tick_callback(player, keepLooping, player);
        fluid_player_play(player);
        float left[kBlockFrames];
        float right[kBlockFrames];
        for (int frames = kRate * ms / 1000; frames > 0 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
             frames -= kBlockFrames)
            fluid_synth_write_float(offline.synth, kBlockFrames, left, 0, 1, right, 0, 1);
        fluid_player_stop(player);
    }
    delete_fluid_player(player);
    fluid_synth_system_reset(offline.synth);
    return added;
}

}  // namespace kit::detail
