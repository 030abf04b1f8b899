// The title screen driven through real frames of the game.
#include <gtest/gtest.h>

#include <string>

#include "replay_support.h"

namespace {

const std::string kSample = TORMELIN_SAMPLE_DIR;

// Each soundLog entry is read as a [frame, file] pair, and this is true only when one entry
// matches both the frame and the file.
bool soundPlayedAt(const nlohmann::json& state, int frame, const std::string& file) {
    for (const auto& entry : state["soundLog"])
        if (entry[0] == frame && entry[1] == file) return true;
    return false;
}

}  // namespace

TEST(TitleScreen, CursorMovesWithTheArrowsAndClicks) {
    ReplayRun run = runReplay(kSample, "2 1 Down\n4 1 Down\n6 1 Up\n", 8);
    ASSERT_EQ(run.exitStatus, 0);
    const auto& game = run.state["game"];
    EXPECT_EQ(game["state"], 0);
    EXPECT_EQ(game["titleMenu"]["rows"], nlohmann::json({"はじめから", "続きから", "終了"}));
    // Down, Down, then Up moves the cursor 0 → 1 → 2 → 1, so it ends on 続きから and the title state
    // stays 0.
    EXPECT_EQ(game["titleMenu"]["cursor"], 1);
    EXPECT_TRUE(soundPlayedAt(run.state, 2, "carsol.wav"));
    EXPECT_TRUE(soundPlayedAt(run.state, 6, "carsol.wav"));
    EXPECT_FALSE(run.state["exited"]);
}

TEST(TitleScreen, ContinueWithoutSavesShowsEmptySlots) {
    // Open the list, move down, try to load, then go back.
    ReplayRun run = runReplay(kSample, "2 1 Down\n4 1 Z\n6 1 Down\n8 1 Z\n10 1 X\n", 12);
    ASSERT_EQ(run.exitStatus, 0);
    const auto& game = run.state["game"];
    EXPECT_EQ(game["state"], 0);
    // The fresh copy of the sample holds no save files, so all eight slot rows read "NoDate".
    EXPECT_EQ(game["slotList"]["rows"], nlohmann::json(std::vector<std::string>(8, "NoDate")));
    EXPECT_EQ(game["slotList"]["cursor"], 0);  // back on row 0 for the next visit
    EXPECT_TRUE(soundPlayedAt(run.state, 4, "kettei.wav"));
}

// Z on an empty slot leaves the state at 1, with the slot list still open, rather than starting a
// game.
TEST(TitleScreen, ButtonOneOnAnEmptySlotDoesNothing) {
    ReplayRun run = runReplay(kSample, "2 1 Down\n4 1 Z\n6 1 Z\n", 8);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["game"]["state"], 1);
}

TEST(TitleScreen, SlotRowShowsTheSavedFieldName) {
    // The save is 32412 bytes, the same size as one the game writes. Its first bytes are the field
    // name and the rest are zero, so slot 3 reads "NO.3  town" while slot 2 stays empty.
    std::string save(32412, '\0');
    save.replace(0, 4, "town");
    ReplayRun run = runReplay(kSample, "", 2, {}, {{"save3.sv", save}});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["game"]["slotList"]["rows"][3], "NO.3  town");
    EXPECT_EQ(run.state["game"]["slotList"]["rows"][2], "NoDate");
}

TEST(TitleScreen, QuitEndsTheRun) {
    ReplayRun run = runReplay(kSample, "2 1 Down\n4 1 Down\n6 1 Z\n", 60);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.state["exited"]);
    EXPECT_EQ(run.state["exitCode"], 0);
    // The run stops in frame 6, where Z chose 終了, even though 60 frames were asked for.
    EXPECT_EQ(run.state["frame"], 6);
    EXPECT_TRUE(run.state["game"]["exitRequested"]);
}

TEST(TitleScreen, LeftShiftStartsTheGame) {
    ReplayRun run = runReplay(kSample, "3 1 LShift\n", 5);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["game"]["state"], 2);
}

TEST(TitleScreen, EscapeEndsTheGame) {
    ReplayRun run = runReplay(kSample, "3 5 Escape\n", 60);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.state["exited"]);
    EXPECT_EQ(run.state["frame"], 2);
}

TEST(TitleScreen, SpeedKeysChangeTheFrameTime) {
    ReplayRun run = runReplay(kSample, "2 1 F3\n3 1 F1+F3\n5 1 F2\n", 7);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["frameTime"], 8);
}

TEST(Replay, RejectsBadArguments) {
    // A non-numeric --frames value and an unknown key name in the script each make the tool exit
    // with status 2 before playing.
    ReplayRun run = runReplay(kSample, "", 1, {"--frames", "zero"});
    EXPECT_EQ(run.exitStatus, 2);
    run = runReplay(kSample, "1 1 Jump\n", 1);
    EXPECT_EQ(run.exitStatus, 2);
}
