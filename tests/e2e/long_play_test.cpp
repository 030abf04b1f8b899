// Long play: the sample game driven by a seeded random walk for tens of
// thousands of frames (walking and dashing, talking, choices, the field
// menu, random battles), in the sanitizer build of the tests. Any memory
// fault, leak or undefined behaviour on the way fails the run.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "replay_support.h"

namespace {

constexpr int kFrames = 40000;
constexpr int kDumpEvery = 250;

// Key holds of a random walk from frame 1: New game on the title screen,
// then walks of 4..48 frames (a third of them dashing), presses of Z, now
// and then X and Up or Down, and short waits. Each press ends a frame
// before the next hold, so that every press counts as a new one.
std::string randomWalk(uint32_t seed, int frames) {
    std::mt19937 rng(seed);
    auto pick = [&rng](uint32_t n) { return static_cast<int>(rng() % n); };
    static const char* const kDirections[] = {"Up", "Down", "Left", "Right"};
    std::string keys = "1 1 Z\n";
    for (int f = 10; f < frames;) {
        const int roll = pick(100);
        std::string hold;
        int length = 1;
        int gap = 1;
        if (roll < 50) {
            length = 4 + pick(45);
            // One draw after the other, so that every compiler writes the
            // same script: first whether to dash, then the direction.
            const bool dash = pick(3) == 0;
            hold = std::string(kDirections[pick(4)]) + (dash ? "+A" : "");
        } else if (roll < 80) {
            hold = "Z";
            gap = 2 + pick(7);
        } else if (roll < 85) {
            hold = "X";
            gap = 2 + pick(9);
        } else if (roll < 92) {
            hold = pick(2) ? "Up" : "Down";
            gap = 2 + pick(5);
        } else {
            gap = 5 + pick(26);
        }
        if (!hold.empty()) keys += std::to_string(f) + " " + std::to_string(length) + " " + hold + "\n";
        f += length + gap;
    }
    return keys;
}

}  // namespace

TEST(LongPlay, RandomWalkThroughTheSampleStaysSound) {
    std::set<std::string> scenes;
    int battles = 0;
    int played = 0;
    // The walk may reach the sample's ending, which closes the game: the
    // next seed then plays on from a new game until the frames are played.
    for (uint32_t seed = 1; played < kFrames; ++seed) {
        const int frames = kFrames - played;
        std::vector<int> dumps;
        for (int f = kDumpEvery; f < frames; f += kDumpEvery) dumps.push_back(f);
        dumps.push_back(frames);
        const auto states = replayStatesAt(TORMELIN_SAMPLE_DIR, randomWalk(seed, frames), dumps, {},
                                           {"--seed", std::to_string(seed)});
        int last = 0;
        nlohmann::json lastState;
        for (const auto& [frame, state] : states) {
            if (!state.is_object()) continue;
            scenes.insert(state["world"]["sceneName"].get<std::string>());
            last = frame;
            lastState = state;
        }
        ASSERT_GT(last, 0) << "seed " << seed << " played no frame";
        for (const auto& entry : lastState["musicLog"])
            if (entry[1] == "battle.mid") ++battles;
        played += last;
    }
    // The walk did what it is for: it talked, opened the menu and fought.
    for (const char* scene : {"Walk", "Event", "Menu", "Battle"}) EXPECT_TRUE(scenes.count(scene)) << scene;
    EXPECT_GE(battles, 5);
}
