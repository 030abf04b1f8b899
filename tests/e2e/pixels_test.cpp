// The screen pixel for pixel: chosen frames of the sample game, shot with
// the replay tool, against the pictures kept in tests/e2e/pixels/. Any change
// to drawing that is meant to leave the screen as it is must keep them.
//
// After a change that alters the screen on purpose (the sample's data, the
// font), tools/update_pixels.sh writes the pictures anew: it runs this test
// with TORMELIN_UPDATE_PIXELS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "replay_support.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    const char* name;
    std::string keys;
    Files files;  // added to the sample or replacing its own
    std::vector<int> frames;
};

// The town as the sample has it: the title, a step of the walk, the field
// menu, then the engineer's message with the status panel.
const Run kTown = {"town", "2 1 Z\n4 24 Right\n29 1 Down\n31 1 X\n40 1 X\n45 1 Z\n110 1 Z\n130 1 Z\n200 1 Z\n", {},
                   {1, 14, 36, 220}};

// The town under coloured light and rain with a brightened and a blended
// picture, then a battle on the first step: its message, its HUD and the
// DP charge box.
Run effects() {
    return {"effects", battleKeys(420, 700),
            {battleOnFirstStep(
                "junkbot",
                "light 90 40 0 50\nrain 160 2 14 30 12\n"
                "loadPict 261 pict_robot.bmp\npictPos 261 7 4\npictBright 261 255 200 160\npictVisible 261 1\n"
                "loadPict 262 pict_sign.bmp\npictPos 262 3 3\npictAlpha 262 160\npictVisible 262 1\n")},
            {8, 400, 700}};
}

void checkRun(const Run& run) {
    const bool update = std::getenv("TORMELIN_UPDATE_PIXELS") != nullptr;
    const std::string shots = freshDir();
    if (shots.empty()) return;  // the test has failed
    std::vector<std::string> args;
    for (int f : run.frames) {
        args.push_back("--shot");
        args.push_back(std::to_string(f) + ":" + shots + "/" + std::to_string(f) + ".png");
    }
    ReplayRun replay = runReplay(TORMELIN_SAMPLE_DIR, run.keys, run.frames.back(), args, run.files);
    ASSERT_EQ(replay.exitStatus, 0);
    bool kept = false;
    for (int f : run.frames) {
        const std::string shot = shots + "/" + std::to_string(f) + ".png";
        const std::string fixture = std::string(TORMELIN_PIXELS_DIR) + "/" + run.name + "-" + std::to_string(f) + ".png";
        if (update) {
            fs::copy_file(shot, fixture, fs::copy_options::overwrite_existing);
            continue;
        }
        const std::string expected = readFile(fixture);
        ASSERT_FALSE(expected.empty()) << "no picture " << fixture;
        const bool same = readFile(shot) == expected;
        EXPECT_TRUE(same) << run.name << " frame " << f << " differs from " << fixture << "; the new shot is " << shot;
        kept = kept || !same;
    }
    if (!kept) fs::remove_all(shots);
}

}  // namespace

TEST(Pixels, TownTitleWalkMenuAndMessage) { checkRun(kTown); }

TEST(Pixels, EffectsAndBattle) { checkRun(effects()); }
