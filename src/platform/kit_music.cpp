// Music: one piece at a time. MIDI goes through the run's synthesizer
// (kit_synth); Ogg Vorbis and WAV through SDL_mixer's music player, which
// streams them from the file's bytes in memory. A piece is loaded on a
// loader thread (a MIDI piece's instruments may have to be read from the
// sound font first) and starts in the frame it is ready in. In a window the
// sound font and the instruments of the game folder's MIDI pieces are read
// at start-up, before the first frame, so a piece need only read its own
// file. Every file is read whole within one bound, and every load can be
// called off between its steps, so quitting never waits on a read.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_folder_scan.h"
#include "platform/kit_midi_scan.h"
#include "platform/kit_sound_decode.h"
#include "platform/kit_state.h"
#include "platform/kit_synth.h"

namespace kit::detail {
namespace {

// A loaded piece: a MIDI piece, or a stream of the mixer's.
struct Piece {
    MidiPiece* midi = nullptr;
    Mix_Music* stream = nullptr;
    std::shared_ptr<std::vector<uint8_t>> streamBytes;  // what the stream reads
    int loops = 1;  // for the mixer: 1 once, -1 for ever

    explicit operator bool() const { return midi || stream; }
};

// A load on the loader thread. The thread writes `piece` and then `done`;
// the game's thread reads them only after it has seen `done`. The start-up
// load readies the synthesizer and loads the instruments of the game
// folder's MIDI pieces; the others load a file, or a piece's instruments.
struct Loading {
    enum Kind { startUp, file, instruments };
    Kind kind = startUp;  // set before the thread starts, never changed
    std::string path;
    bool loop = false;
    int request = 0;
    Piece piece;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};  // the load is no longer wanted: stop early
    SDL_Thread* thread = nullptr;  // an SDL thread, so SDL frees what it keeps for it
};

struct MusicState {
    Piece playing;
    int request = 0;                         // counts the game's starts and stops
    std::unique_ptr<Loading> loading;        // at most one load at a time
    bool waiting = false;                    // a newer piece waits for the loader
    std::string waitingPath;
    bool waitingLoop = false;
    uint64_t requestedAt = 0;                // performance counter at the last start
};

MusicState music;

// Larger than the MIDI pieces of games (a long one with many instruments
// takes some tens of kilobytes): a larger file is read and checked by the
// loader thread, so that the game's frame does not wait for the check.
constexpr std::size_t kLargestQuickMidiFile = 256u * 1024;
// Larger than any piece of music (an Ogg Vorbis file of an hour); a larger
// file is not read.
constexpr std::size_t kLargestMusicFile = kLargestMidiFile;
// At start-up the instruments of the game folder's MIDI files are loaded
// from at most this many bytes of them (see kit_folder_scan.h for the look
// for them), for at most this long: a folder of hostile files costs a
// bounded read, not a stall, and a piece whose instruments were not loaded
// then loads them when it is played.
constexpr std::size_t kMostPreloadedBytes = 64u * 1024 * 1024;
constexpr uint32_t kLongestPreloadMs = 1500;

// The mixer's stream of an Ogg Vorbis or WAV file held in memory, checked
// first (see prepareMusicStream); nullptr for anything else. The mixer's
// other formats are not the game's, and a MIDI file would make it read the
// whole sound font again.
Mix_Music* openStream(std::vector<uint8_t>& bytes) {
    const MusicStream kind = prepareMusicStream(bytes);
    if (kind == MusicStream::none) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadMUSType_RW(rw, kind == MusicStream::ogg ? MUS_OGG : MUS_WAV, 1) : nullptr;
}

// Loads the piece by content: a Standard MIDI File for the synthesizer, with
// its instruments, or a stream of the mixer's, which reads the file's bytes
// from memory as it plays (they live as long as the stream).
Piece loadPiece(const std::string& path, bool loop, const std::atomic<bool>& cancel) {
    Piece piece;
    piece.loops = loop ? -1 : 1;
    std::vector<uint8_t> bytes;
    if (!readFile(path, kLargestMusicFile, bytes, nullptr, &cancel)) return piece;
    if (isMidiFile(bytes.data(), bytes.size())) {
        piece.midi = makeMidiPiece(std::move(bytes), loop);
        if (piece.midi) loadMidiInstruments(piece.midi, cancel);
        return piece;
    }
    auto held = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    piece.stream = openStream(*held);  // may rewrite the bytes first
    if (piece.stream) piece.streamBytes = std::move(held);
    return piece;
}

int runLoad(void* data) {
    auto* job = static_cast<Loading*>(data);
    if (job->kind == Loading::instruments) {
        loadMidiInstruments(job->piece.midi, job->cancel);
    } else if (job->kind == Loading::startUp) {
        const uint32_t deadline = SDL_GetTicks() + kLongestPreloadMs;
        preloadInstruments(findMidiFiles(".", FolderScanBounds{}, job->cancel), kMostPreloadedBytes, deadline,
                           job->cancel);
    } else {
        job->piece = loadPiece(job->path, job->loop, job->cancel);
    }
    job->done.store(true, std::memory_order_release);
    return 0;
}

void freePiece(Piece& piece) {
    if (piece.midi) freeMidiPiece(piece.midi);
    if (piece.stream) {
        Mix_HaltMusic();
        Mix_FreeMusic(piece.stream);
    }
    piece = Piece{};
}

void freePlaying() { freePiece(music.playing); }

void startPiece(Piece piece) {
    freePlaying();
    music.playing = piece;
    if (piece.midi) {
        playMidiPiece(piece.midi);
    } else {
        Mix_PlayMusic(piece.stream, piece.loops);
    }
}

// A new request of the game's makes what loads now unwanted: a piece's load
// is called off (the start-up load of the folder's instruments goes on, as
// the pieces to come want them).
void supersedeLoading() {
    ++music.request;
    if (music.loading && music.loading->kind != Loading::startUp)
        music.loading->cancel.store(true, std::memory_order_relaxed);
}

// Plays a finished load if it is still what the game asked for last.
void finishLoading() {
    std::unique_ptr<Loading> job = std::move(music.loading);
    if (job->thread) SDL_WaitThread(job->thread, nullptr);
    if (job->piece && job->request == music.request) {
        startPiece(job->piece);
    } else {
        freePiece(job->piece);
    }
}

// A load of the file at `path`, or of the instruments of `piece` when it is
// given, or with neither the start-up load.
void startLoad(std::string path, bool loop, MidiPiece* piece = nullptr) {
    auto job = std::make_unique<Loading>();
    job->path = std::move(path);
    job->loop = loop;
    job->piece.midi = piece;
    job->kind = piece ? Loading::instruments : job->path.empty() ? Loading::startUp : Loading::file;
    job->request = music.request;
    Loading* raw = job.get();
    music.loading = std::move(job);
    raw->thread = SDL_CreateThread(runLoad, "music loader", raw);
    if (!raw->thread) {
        runLoad(raw);  // no thread to be had: load it here
        finishLoading();
    }
}

// With the loader idle, a MIDI piece of a usual size is read here and
// played at once when its instruments are loaded already (as the folder's
// are from start-up), or once the loader has loaded them. Anything else is
// left to the loader; false then.
bool startMidiNow(const std::string& path, bool loop) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, kLargestQuickMidiFile, bytes) || !isMidiFile(bytes.data(), bytes.size())) return false;
    MidiPiece* piece = makeMidiPiece(std::move(bytes), loop);
    if (!piece) return true;
    if (midiPieceNeedsInstruments(piece)) {
        startLoad({}, loop, piece);
    } else {
        Piece ready;
        ready.midi = piece;
        startPiece(ready);
    }
    return true;
}

}  // namespace

void initMusic(bool readSoundFont) {
    music = MusicState{};
    int frequency = MIX_DEFAULT_FREQUENCY;
    uint16_t format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    openSynth(frequency, format, channels, readSoundFont);
    // The sound font and the folder's instruments are read now, off the
    // game's thread, while the text font is read; finishMusicStartUp waits
    // for them before the first frame.
    if (readSoundFont) startLoad({}, false);
}

void finishMusicStartUp() {
    if (music.loading && music.loading->kind == Loading::startUp) finishLoading();
}

void pollMusic() {
    if (music.loading && music.loading->done.load(std::memory_order_acquire)) finishLoading();
    if (!music.loading && music.waiting) {
        music.waiting = false;
        startLoad(music.waitingPath, music.waitingLoop);
    }
}

void endMusic() {
    ++music.request;  // nothing loading now is to be played: stop it early
    if (music.loading) {
        music.loading->cancel.store(true, std::memory_order_relaxed);
        finishLoading();
    }
    music.waiting = false;
    freePlaying();
    closeSynth();
}

bool musicIsPlaying() {
    if (music.playing.midi) return midiPiecePlaying(music.playing.midi);
    return music.playing.stream && Mix_PlayingMusic() != 0;
}

double musicLatencyMs() {
    const uint64_t heard = midiPieceHeardAt(music.playing.midi);
    if (heard == 0 || heard < music.requestedAt) return -1;
    return static_cast<double>(heard - music.requestedAt) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace kit::detail

using kit::detail::music;
using kit::detail::state;

void KitPlayMusic(const char* file, int type) {
    auto& kit = state();
    if (kit.headless.enabled) kit.headless.music.push_back({kit::currentFrame(), file ? file : "", type});
    if (!kit.audioOpen) return;
    kit::detail::freePlaying();
    kit::detail::supersedeLoading();
    music.requestedAt = SDL_GetPerformanceCounter();
    std::string path = kit::detail::resolvePath(file);
    const bool loop = type == 3;
    music.waiting = false;
    if (path.empty() || (!music.loading && kit::detail::startMidiNow(path, loop))) return;
    music.waiting = true;
    music.waitingPath = path;
    music.waitingLoop = loop;
    kit::detail::pollMusic();
}

void KitStopMusic() {
    if (!state().audioOpen) return;
    kit::detail::freePlaying();
    kit::detail::supersedeLoading();
    music.waiting = false;
}
