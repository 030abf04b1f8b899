// MIDI music in a headless run: files refused or ending at once, and, with
// the sound font, the mix as SDL's disk driver records it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/kit_fixture.h"
#include "platform/kit_midi_scan.h"
#include "platform/kit_synth.h"
#include "platform/music_fixture.h"
#include "support/midi_writer.h"
#include "support/wav_writer.h"

namespace {

using testsupport::MidiBytes;
using testsupport::midiFile;
using testsupport::midiTune;
using testsupport::showFrames;
using testsupport::waitForMusic;

// `count` note-ons at the same tick.
MidiBytes chord(int count) {
    MidiBytes events = {0, 0x90, 60, 100};
    for (int i = 1; i < count; ++i) events.insert(events.end(), {0, static_cast<uint8_t>(30 + i % 60), 100});
    return events;
}

}  // namespace

TEST_F(HeadlessKit, MidiThatHoldsNoNoteOrNoTimeEndsAtOnce) {
    const std::pair<const char*, MidiBytes> cases[] = {
        {"empty.mid", midiFile({{}})},
        {"tempo.mid", midiFile({{0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 96, 0xFF, 0x01, 1, 'x'}})},
        {"trackless.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0, 96}},
        {"instant.mid", midiFile({{0, 0x90, 60, 100, 0, 0x80, 60, 0}})},
    };
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), midiFile({midiTune(0, 19, 8)})));
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), bytes));
        // Looped or once, and whether a piece played before or not.
        for (int type : {3, 1}) {
            KitPlayMusic(dir.file(name).c_str(), type);
            EXPECT_FALSE(kit::musicPlaying()) << name;
            KitFlipScreen();
            EXPECT_FALSE(kit::musicPlaying()) << name;
            KitPlayMusic(dir.file("tune.mid").c_str(), 3);
            EXPECT_TRUE(waitForMusic()) << name;
        }
    }
}

TEST_F(HeadlessKit, MidiNoRealPieceResemblesIsRefused) {
    // 64 KB of note-ons at once, and a flood of program changes (made here,
    // over a megabyte, so it is read by the loader thread).
    ASSERT_TRUE(testsupport::writeBytes(dir.file("burst.mid"), midiFile({chord(21800)})));
    MidiBytes flood = {0, 0xC0, 5};
    for (std::size_t i = 0; i <= kit::detail::kMostMidiEvents + 1000; ++i) flood.insert(flood.end(), {0, 6});
    ASSERT_TRUE(testsupport::writeBytes(dir.file("flood.mid"), midiFile({flood})));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), midiFile({midiTune(0, 19, 8)})));
    for (const char* name : {"burst.mid", "flood.mid"}) {
        KitPlayMusic(dir.file("tune.mid").c_str(), 3);
        ASSERT_TRUE(waitForMusic()) << name;
        KitPlayMusic(dir.file(name).c_str(), 3);
        showFrames(300);  // the loader has long finished with it
        EXPECT_FALSE(kit::musicPlaying()) << name;
    }
}

namespace {

// A headless kit that reads the sound font and records its mix (16-bit
// stereo) with SDL's disk driver.
class RecordedMusic : public HeardMusic {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", dir.file("mix.raw").c_str(), 1);
        HeardMusic::SetUp();
    }
    void TearDown() override {
        HeardMusic::TearDown();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The recorded samples, once the kit has ended.
    std::vector<int16_t> recording() {
        KitEnd();
        std::ifstream in(dir.file("mix.raw"), std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
};

int peakOf(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

}  // namespace

TEST_F(RecordedMusic, AStopFadesTheMusicOutInsteadOfCuttingIt) {
    // An organ chord held for eight seconds, stopped while it sounds.
    const MidiBytes held = {0, 0xC0, 19, 0, 0x90, 60, 110, 0, 64, 110, 0, 67, 110,
                            0x8C, 0x00, 0x80, 60, 0, 0, 64, 0, 0, 67, 0};
    ASSERT_TRUE(testsupport::writeBytes(dir.file("organ.mid"), midiFile({held})));
    KitPlayMusic(dir.file("organ.mid").c_str(), 1);
    ASSERT_TRUE(waitUntilHeard());
    showFrames(300);
    EXPECT_TRUE(kit::musicPlaying());
    KitStopMusic();
    showFrames(200);
    const std::vector<int16_t> mix = recording();
    std::size_t end = mix.size();
    while (end > 0 && mix[end - 1] == 0) --end;
    ASSERT_GT(end, 8192u);
    // Loud before the stop; its last 32 frames are at most a fifth of that.
    const int before = peakOf(mix, end - 8192, end - 2048);
    EXPECT_GT(before, 3000);
    EXPECT_LT(peakOf(mix, end - 64, end), before / 5);
    // Still loud 3 to 12 ms before the end: a ramp of a few ms, not a long
    // fade (the window spans several periods of the chord's beating).
    EXPECT_GT(peakOf(mix, end - 1024, end - 256), before / 2);
    // Below full scale throughout.
    EXPECT_LT(peakOf(mix, 0, end), 32767);
}

TEST_F(RecordedMusic, ALoopedPieceGoesOnWithoutAGap) {
    // An organ chord of half a second, looped: from one pass into the next
    // the music never falls silent (a 10 ms window without sound would be
    // a gap, such as loading instruments at the loop point would leave).
    const MidiBytes chord = {0, 0xC0, 19, 0, 0x90, 60, 110, 0, 64, 110, 96, 0x80, 60, 0, 0, 64, 0};
    ASSERT_TRUE(testsupport::writeBytes(dir.file("loop.mid"), midiFile({chord})));
    KitPlayMusic(dir.file("loop.mid").c_str(), 3);
    ASSERT_TRUE(waitUntilHeard());
    showFrames(1700);  // three passes begin
    EXPECT_TRUE(kit::musicPlaying());
    KitStopMusic();
    showFrames(200);
    const std::vector<int16_t> mix = recording();
    std::size_t first = 0;
    while (first < mix.size() && mix[first] == 0) ++first;
    std::size_t end = mix.size();
    while (end > first && mix[end - 1] == 0) --end;
    constexpr std::size_t kWindow = 2 * 441;  // 10 ms of stereo samples
    ASSERT_GT(end, first + 2 * 44100 + 2 * kWindow);  // over a second and a half heard
    for (std::size_t at = first + 5 * kWindow; at + 2 * kWindow < end; at += kWindow)
        ASSERT_GT(peakOf(mix, at, at + kWindow), 500) << "silent " << (at - first) / 2 * 1000 / 44100 << " ms in";
}

TEST_F(RecordedMusic, APiecePlayedOnceStopsPlayingOnceSilent) {
    ASSERT_TRUE(testsupport::writeBytes(dir.file("short.mid"), midiFile({midiTune(0, 0, 2)})));
    KitPlayMusic(dir.file("short.mid").c_str(), 1);
    ASSERT_TRUE(waitUntilHeard());
    for (int i = 0; i < 500 && kit::musicPlaying(); ++i) {
        KitFlipScreen();
        ::usleep(10000);
    }
    EXPECT_FALSE(kit::musicPlaying());
    showFrames(200);
    // Whatever the device had queued when it stopped playing has been
    // written: nothing of the piece comes after.
    const std::vector<int16_t> mix = recording();
    ASSERT_GT(mix.size(), 44100u / 2);
    EXPECT_EQ(peakOf(mix, mix.size() - 44100 / 10 * 2, mix.size()), 0);
}

TEST_F(RecordedMusic, APiecePlayedOnceEndsEvenWithNotesLeftHeld) {
    // An organ chord that is never let go, and one held by the pedal: the
    // synthesizer's own player would count both as playing for ever.
    const std::pair<const char*, MidiBytes> cases[] = {
        {"held.mid", {0, 0xC0, 19, 0, 0x90, 60, 110, 0, 64, 110, 96, 0xFF, 0x01, 1, 'x'}},
        {"pedal.mid", {0, 0xC0, 19, 0, 0xB0, 64, 127, 0, 0x90, 60, 110, 48, 0x80, 60, 0, 48, 0xFF, 0x01, 1, 'x'}},
    };
    for (const auto& [name, track] : cases) {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), midiFile({track})));
        KitPlayMusic(dir.file(name).c_str(), 1);
        ASSERT_TRUE(waitUntilHeard()) << name;
        for (int i = 0; i < 500 && kit::musicPlaying(); ++i) {
            KitFlipScreen();
            ::usleep(10000);
        }
        EXPECT_FALSE(kit::musicPlaying()) << name;
    }
}

TEST_F(RecordedMusic, SoundsKeepTheirLevelAndTheirSumWithTheMusicNeverClips) {
    // A sound alone is heard at its own level.
    ASSERT_TRUE(testsupport::writeWav(dir.file("beep.wav"), testsupport::squareTone(300)));
    const int beep = KitLoadSound(dir.file("beep.wav").c_str());
    ASSERT_GT(beep, 0);
    KitPlaySound(beep, 1, 1);
    showFrames(400);
    std::vector<int16_t> mix = recording();
    EXPECT_GT(peakOf(mix, 0, mix.size()), 7500);  // the tone is 8000 high
    EXPECT_LT(peakOf(mix, 0, mix.size()), 10000);

    // Four sounds near full scale at once over a loud organ chord: loud, but
    // no sample at full scale.
    ASSERT_EQ(KitInit(), 0);
    std::vector<int16_t> loud = testsupport::squareTone(600, 220);
    for (int16_t& sample : loud) sample = static_cast<int16_t>(sample * 4);
    ASSERT_TRUE(testsupport::writeWav(dir.file("loud.wav"), loud));
    const MidiBytes held = {0, 0xC0, 19, 0, 0x90, 60, 127, 0, 64, 127, 0, 67, 127, 0, 72, 127,
                            0x8C, 0x00, 0x80, 60, 0, 0, 64, 0, 0, 67, 0, 0, 72, 0};
    ASSERT_TRUE(testsupport::writeBytes(dir.file("organ.mid"), midiFile({held})));
    KitPlayMusic(dir.file("organ.mid").c_str(), 1);
    ASSERT_TRUE(waitUntilHeard());
    showFrames(200);
    for (int i = 0; i < 4; ++i) {
        KitPlaySound(KitLoadSound(dir.file("loud.wav").c_str()), 1, 1);
        showFrames(30);
    }
    showFrames(600);
    mix = recording();
    EXPECT_GT(peakOf(mix, 0, mix.size()), 26000);
    EXPECT_EQ(std::count_if(mix.begin(), mix.end(), [](int16_t s) { return s == 32767 || s == -32768; }), 0);
}

// Music files are read within one bound, whatever they claim or hold: a
// file larger than any piece (here a hole on disk), or a link to a file of
// /proc that reads without end, plays nothing, and quitting does not wait
// for them.
TEST_F(HeadlessKit, MusicFilesAreReadWithinTheirBound) {
    const std::string huge = dir.file("huge.ogg");
    std::FILE* f = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("OggS", f);
    std::fclose(f);
    ASSERT_EQ(::truncate(huge.c_str(), off_t{3} << 30), 0);
    ASSERT_EQ(::symlink("/proc/self/pagemap", dir.file("endless.mid").c_str()), 0);
    for (const char* name : {"huge.ogg", "endless.mid"}) {
        KitPlayMusic(dir.file(name).c_str(), 3);
        showFrames(200);
        EXPECT_FALSE(kit::musicPlaying()) << name;
    }
    KitPlayMusic(dir.file("endless.mid").c_str(), 3);  // quitting while it is read
}

// Loading a piece's instruments stops between two instruments once it is
// called off (a newer piece asked for, or the game quitting).
TEST_F(HeardMusic, LoadingInstrumentsCanBeCalledOff) {
    MidiBytes everyProgram;
    for (int program = 0; program < 128; ++program)
        everyProgram.insert(everyProgram.end(), {0, 0xC0, static_cast<uint8_t>(program), 0, 0x90, 60, 100, 8, 0x80, 60, 0});
    kit::detail::MidiPiece* piece = kit::detail::makeMidiPiece(midiFile({everyProgram}), false);
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(kit::detail::midiPieceNeedsInstruments(piece));
    std::atomic<bool> cancel{true};
    kit::detail::loadMidiInstruments(piece, cancel);
    EXPECT_TRUE(kit::detail::midiPieceNeedsInstruments(piece));
    cancel = false;
    kit::detail::loadMidiInstruments(piece, cancel);
    EXPECT_FALSE(kit::detail::midiPieceNeedsInstruments(piece));
    kit::detail::freeMidiPiece(piece);
}

// A sound font named by the player that is a FIFO is no sound font: the kit
// starts without waiting for a writer, and MIDI plays silently.
TEST(KitSoundFont, AFifoIsPassedOver) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("font.sf2").c_str(), 0644), 0);
    ::setenv("SDL_SOUNDFONTS", dir.file("font.sf2").c_str(), 1);
    kit::useHeadless(1);
    kit::useSoundFont(true);
    const int started = KitInit();
    ::unsetenv("SDL_SOUNDFONTS");
    ASSERT_EQ(started, 0);
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), midiFile({midiTune(0, 19, 8)})));
    KitPlayMusic(dir.file("tune.mid").c_str(), 3);
    EXPECT_TRUE(waitForMusic());
    EXPECT_LT(kit::musicLatencyMs(), 0);
    KitEnd();
}

// A WAV file of no channels made the mixer's music player divide by zero;
// one at 1 Hz made its stream take gigabytes. Neither plays; a plain one
// still does.
TEST_F(HeadlessKit, WavMusicIsCheckedBeforeTheMixerStreamsIt) {
    const auto wave = [](uint16_t channels, uint32_t rate) {
        std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                     1, 0, static_cast<uint8_t>(channels), 0};
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(rate >> (8 * i)));
        file.insert(file.end(), {0, 0, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 0x70, 0x17, 0, 0});
        file.resize(file.size() + 6000, 0x80);
        return file;
    };
    ASSERT_TRUE(testsupport::writeBytes(dir.file("silent.wav"), wave(0, 22050)));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("slow.wav"), wave(1, 1)));
    ASSERT_TRUE(testsupport::writeWav(dir.file("tone.wav"), testsupport::squareTone(100)));
    for (const char* name : {"silent.wav", "slow.wav"}) {
        KitPlayMusic(dir.file(name).c_str(), 3);
        showFrames(100);
        EXPECT_FALSE(kit::musicPlaying()) << name;
    }
    KitPlayMusic(dir.file("tone.wav").c_str(), 3);
    EXPECT_TRUE(waitForMusic());
}
