// Waiting on the music of a headless kit, and a kit that reads the sound
// font as a window does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/temp_dir.h"

namespace testsupport {

// Shows frames for about `ms` milliseconds, so that loads can finish.
inline void showFrames(int ms) {
    for (int i = 0; i < ms / 10; ++i) {
        KitFlipScreen();
        ::usleep(10000);
    }
}

// Shows frames until `done` holds, for at most about five seconds.
template <typename Done>
bool showFramesUntil(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        KitFlipScreen();
        ::usleep(10000);
    }
    return done();
}

inline bool waitForMusic() {
    return showFramesUntil([] { return kit::musicPlaying(); });
}
inline bool waitForSilence() {
    return showFramesUntil([] { return !kit::musicPlaying(); });
}

inline bool soundFontInstalled() {
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::is_regular_file(path)) return true;
    return false;
}

}  // namespace testsupport

// A headless kit that reads the sound font, as a window does.
class HeardMusic : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::soundFontInstalled()) GTEST_SKIP() << "no General MIDI sound font installed";
        kit::useHeadless(1);
        kit::useSoundFont(true);
        ASSERT_EQ(KitInit(), 0);
    }
    void TearDown() override { KitEnd(); }

    // Shows frames until the piece asked for last is heard.
    static bool waitUntilHeard() {
        return testsupport::showFramesUntil([] { return kit::musicLatencyMs() >= 0; });
    }

    testsupport::TempDir dir;
};
