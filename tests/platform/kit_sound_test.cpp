// Sounds and music in a headless run: dummy audio and the logs.
#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/kit_fixture.h"
#include "platform/kit_sound_decode.h"
#include "platform/music_fixture.h"
#include "support/midi_writer.h"
#include "support/wav_writer.h"

namespace {

using testsupport::showFrames;
using testsupport::waitForMusic;
using testsupport::waitForSilence;

int openFiles() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) ++count;
        ::closedir(dir);
    }
    return count;
}

}  // namespace

TEST_F(HeadlessKit, SoundsAreLoggedByTheNameTheyWereLoadedWith) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("carsol.wav"), testsupport::squareTone(50)));
    const std::string asNamed = dir.file("Carsol.WAV");
    int sound = KitLoadSound(asNamed.c_str());
    ASSERT_GT(sound, 0);
    KitPlaySound(sound, 1, 1);
    KitFlipScreen();
    KitFlipScreen();
    KitPlaySound(sound, 1, 1);
    KitPlaySound(sound, 0, 1);  // played to its end: a headless run does not wait
    ASSERT_EQ(kit::soundLog().size(), 3u);
    EXPECT_EQ(kit::soundLog()[0].frame, 1);
    EXPECT_EQ(kit::soundLog()[0].file, asNamed);
    EXPECT_EQ(kit::soundLog()[1].frame, 3);
    EXPECT_EQ(kit::soundLog()[2].frame, 3);

    KitDeleteSound(sound);
    for (int bad : {0, -1, sound}) {
        KitPlaySound(bad, 1, 1);
        KitDeleteSound(bad);
    }
    EXPECT_EQ(kit::soundLog().size(), 3u);
}

TEST_F(HeadlessKit, SoundHandlesAndFailedLoads) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("a.wav"), testsupport::squareTone(10)));
    int a = KitLoadSound(dir.file("a.wav").c_str());
    int b = KitLoadSound(dir.file("a.wav").c_str());
    EXPECT_GE(a, 1);
    EXPECT_GT(b, a);
    EXPECT_EQ(KitLoadSound(dir.file("missing.wav").c_str()), -1);
    ASSERT_TRUE(testsupport::writeBmp(dir.file("picture.wav"), 2, 2, 0u));
    EXPECT_EQ(KitLoadSound(dir.file("picture.wav").c_str()), -1);
    EXPECT_EQ(KitLoadSound(nullptr), -1);
}

TEST_F(HeadlessKit, HandlesOfOneFileShareItsSamplesDecodedOnce) {
    using kit::detail::soundBytesHeld;
    using kit::detail::soundSamplesOf;
    ASSERT_TRUE(testsupport::writeWav(dir.file("door.wav"), testsupport::squareTone(100)));
    const std::size_t before = soundBytesHeld();
    const int a = KitLoadSound(dir.file("door.wav").c_str());
    const std::size_t held = soundBytesHeld() - before;
    EXPECT_GE(held, 2205u * 2 * 4);  // 100 ms at 22,050 Hz: twice as many frames, in stereo
    const int b = KitLoadSound(dir.file("DOOR.wav").c_str());
    ASSERT_GT(b, a);
    EXPECT_EQ(soundSamplesOf(a), soundSamplesOf(b));
    EXPECT_EQ(soundBytesHeld() - before, held);

    // Each handle's plays are logged by its own name.
    KitPlaySound(a, 1, 1);
    KitPlaySound(b, 1, 1);
    ASSERT_EQ(kit::soundLog().size(), 2u);
    EXPECT_EQ(kit::soundLog()[0].file, dir.file("door.wav"));
    EXPECT_EQ(kit::soundLog()[1].file, dir.file("DOOR.wav"));

    // Deleted and loaded again (a map's settings on each visit), the file
    // is not decoded again: its samples were kept.
    const void* samples = soundSamplesOf(a);
    KitDeleteSound(a);
    KitDeleteSound(b);
    const int again = KitLoadSound(dir.file("door.wav").c_str());
    EXPECT_EQ(soundSamplesOf(again), samples);
    EXPECT_EQ(soundBytesHeld() - before, held);

    // A file written anew is read anew.
    ASSERT_TRUE(testsupport::writeWav(dir.file("door.wav"), testsupport::squareTone(200)));
    const int rewritten = KitLoadSound(dir.file("door.wav").c_str());
    EXPECT_NE(soundSamplesOf(rewritten), samples);
    EXPECT_GE(soundBytesHeld() - before, 3 * held);

    // A sound of no samples loads and plays nothing.
    ASSERT_TRUE(testsupport::writeWav(dir.file("empty.wav"), {}));
    const int empty = KitLoadSound(dir.file("empty.wav").c_str());
    EXPECT_GT(empty, 0);
    KitPlaySound(empty, 0, 1);
    KitDeleteSound(empty);
}

TEST_F(HeadlessKit, DeletingAHandleStopsItsOwnPlayOnly) {
    using kit::detail::soundPlays;
    ASSERT_TRUE(testsupport::writeWav(dir.file("bell.wav"), testsupport::squareTone(400)));
    const int a = KitLoadSound(dir.file("bell.wav").c_str());
    const int b = KitLoadSound(dir.file("bell.wav").c_str());
    const int c = KitLoadSound(dir.file("bell.wav").c_str());
    KitPlaySound(a, 1, 1);
    ASSERT_TRUE(soundPlays(a));
    ASSERT_TRUE(testsupport::showFramesUntil([&] { return !soundPlays(a); }));
    // b's play takes the channel a's played on: it is not a's.
    KitPlaySound(b, 1, 1);
    KitPlaySound(c, 1, 1);
    EXPECT_TRUE(soundPlays(b));
    EXPECT_FALSE(soundPlays(a));
    KitDeleteSound(a);
    KitDeleteSound(c);
    EXPECT_TRUE(soundPlays(b));
    EXPECT_FALSE(soundPlays(c));
    KitDeleteSound(b);
    EXPECT_FALSE(soundPlays(b));
}

TEST_F(HeadlessKit, SoundsShareOneBudget) {
    using kit::detail::kLargestSound;
    using kit::detail::kSoundBudget;
    using kit::detail::soundBytesHeld;
    // Past the bound of every sound, or of every sound file.
    ASSERT_TRUE(testsupport::writeWav(dir.file("hours.wav"), std::vector<int16_t>(kLargestSound / 176 + 1000), 1000));
    EXPECT_EQ(KitLoadSound(dir.file("hours.wav").c_str()), -1);
    const std::vector<int16_t> samples(174000);
    ASSERT_TRUE(testsupport::writeWav(dir.file("hole.wav"), samples, 44100));
    std::filesystem::resize_file(dir.file("hole.wav"), kit::detail::kLargestSoundFile + 1);
    EXPECT_EQ(KitLoadSound(dir.file("hole.wav").c_str()), -1);

    // Each of 1,000 Hz: 174,000 frames make 30.7 MB of the device's
    // samples, so four fit in the budget and a fifth does not.
    std::vector<int> handles;
    for (int i = 0; i < 5; ++i) {
        const std::string name = dir.file("long" + std::to_string(i) + ".wav");
        ASSERT_TRUE(testsupport::writeWav(name, samples, 1000));
        handles.push_back(KitLoadSound(name.c_str()));
        EXPECT_LE(soundBytesHeld(), kSoundBudget);
    }
    EXPECT_GT(handles[3], 0);
    EXPECT_EQ(handles[4], -1);
    // A handle let go of makes room: its samples, kept in case it is loaded
    // again, give way, and the file that did not fit is read again.
    KitDeleteSound(handles[0]);
    EXPECT_GT(KitLoadSound(dir.file("long4.wav").c_str()), 0);
    EXPECT_LE(soundBytesHeld(), kSoundBudget);
}

TEST_F(HeadlessKit, MusicStartsAreLoggedWithTheirType) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("title.wav"), testsupport::squareTone(100)));
    KitPlayMusic(dir.file("TITLE.wav").c_str(), 3);
    KitFlipScreen();
    KitStopMusic();
    KitPlayMusic(dir.file("missing.mid").c_str(), 1);
    KitStopMusic();
    ASSERT_EQ(kit::musicLog().size(), 2u);
    EXPECT_EQ(kit::musicLog()[0].frame, 1);
    EXPECT_EQ(kit::musicLog()[0].file, dir.file("TITLE.wav"));
    EXPECT_EQ(kit::musicLog()[0].type, 3);
    EXPECT_EQ(kit::musicLog()[1].frame, 2);
    EXPECT_EQ(kit::musicLog()[1].type, 1);
}

TEST_F(HeadlessKit, MusicPlaysLoopedUntilStoppedOrReplaced) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("field.wav"), testsupport::squareTone(50)));
    KitPlayMusic(dir.file("Field.WAV").c_str(), 3);
    ASSERT_TRUE(waitForMusic());
    ::usleep(200000);  // four times its length: still going round
    EXPECT_TRUE(kit::musicPlaying());
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());
    // A start followed at once by a stop plays nothing.
    KitPlayMusic(dir.file("field.wav").c_str(), 3);
    KitStopMusic();
    ::usleep(100000);
    KitFlipScreen();
    EXPECT_FALSE(kit::musicPlaying());
    // Played once, it ends by itself.
    KitPlayMusic(dir.file("field.wav").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    for (int i = 0; i < 300 && kit::musicPlaying(); ++i) ::usleep(10000);
    EXPECT_FALSE(kit::musicPlaying());
}

TEST_F(HeadlessKit, FailedLoadsLeaveNoFileOpen) {
    // Damaged files of four bytes: SDL_mixer once kept such a sound's file
    // open on every failed load, so a map that loads one leaked a file per
    // visit until nothing could be opened any more.
    const std::pair<const char*, std::string> damaged[] = {
        {"x.wav", "OggS"}, {"y.wav", std::string(4, '\0')}, {"z.wav", "MThd"}, {"w.ogg", "RIFF"}, {"v.mid", "abcd"},
    };
    for (const auto& [name, bytes] : damaged)
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), {bytes.begin(), bytes.end()}));
    auto loadAll = [&] {
        for (const auto& [name, bytes] : damaged) {
            EXPECT_EQ(KitLoadSound(dir.file(name).c_str()), -1) << name;
            KitPlayMusic(dir.file(name).c_str(), 3);
            showFrames(30);
        }
        KitStopMusic();
    };
    loadAll();  // whatever the first loads open for good (libraries) is open now
    const int before = openFiles();
    for (int round = 0; round < 5; ++round) loadAll();
    EXPECT_EQ(openFiles(), before);
    EXPECT_FALSE(kit::musicPlaying());
}

TEST_F(HeadlessKit, MidiPlaysSilentlyWithoutReadingTheSoundFont) {
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), testsupport::midiFile({testsupport::midiTune(0, 19, 2)})));
    KitPlayMusic(dir.file("Tune.MID").c_str(), 3);
    ASSERT_TRUE(waitForMusic());
    showFrames(400);  // longer than the tune: still going round
    EXPECT_TRUE(kit::musicPlaying());
    EXPECT_LT(kit::musicLatencyMs(), 0);  // nothing was heard: no sound font
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());

    KitPlayMusic(dir.file("tune.mid").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    EXPECT_TRUE(waitForSilence());  // played once, it ends by itself
}

TEST_F(HeadlessKit, LoopedMidiThatCannotBePlayedEnds) {
    // Each would keep the synthesizer reading it again inside the audio
    // callback for ever if it were simply looped.
    const std::pair<const char*, testsupport::MidiBytes> cases[] = {
        {"damaged.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 50}},
        {"empty.mid", testsupport::midiFile({{}})},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), bytes));
        KitPlayMusic(dir.file(name).c_str(), 3);
        showFrames(100);
        EXPECT_TRUE(waitForSilence()) << name;
    }
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), testsupport::midiFile({testsupport::midiTune(0, 0, 2)})));
    KitPlayMusic(dir.file("tune.mid").c_str(), 3);
    EXPECT_TRUE(waitForMusic());  // the synthesizer is free for the next piece
}

TEST_F(HeardMusic, MidiIsHeardAndGivesWayToTheNextPiece) {
    using testsupport::midiFile;
    using testsupport::midiTune;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("organ.mid"), midiFile({midiTune(0, 19, 4), midiTune(9, 0, 4)})));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("strings.mid"), midiFile({midiTune(1, 48, 4)})));
    ASSERT_TRUE(testsupport::writeWav(dir.file("jingle.wav"), testsupport::squareTone(100)));

    KitPlayMusic(dir.file("organ.mid").c_str(), 3);
    ASSERT_TRUE(waitUntilHeard());
    EXPECT_TRUE(kit::musicPlaying());

    // Asked for while the one before still loads, only the last piece plays.
    KitPlayMusic(dir.file("strings.mid").c_str(), 3);
    KitPlayMusic(dir.file("jingle.wav").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    EXPECT_LT(kit::musicLatencyMs(), 0);  // the WAV plays, not the MIDI piece
    EXPECT_TRUE(waitForSilence());

    KitPlayMusic(dir.file("strings.mid").c_str(), 1);
    ASSERT_TRUE(waitUntilHeard());
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());
}
