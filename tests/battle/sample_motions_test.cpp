// The sample game's motion file against the motion numbers its data names:
// the robots' default entrance, turn-start, victory and defeat motions, the
// enemy files' own, every weapon's and every battle item's. A record left
// at the defaults hides the acting robot for its whole length, and a cell
// past the end of a sheet draws nothing, so both would make a fighter vanish.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "battle/motion_player.h"
#include "robots/item_table.h"
#include "robots/robot.h"
#include "robots/token_reader.h"
#include "robots/weapon_table.h"
#include "support/headless_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string sample(const std::string& name) { return std::string(TORMELIN_SAMPLE_DIR) + "/" + name; }

// Cells in a sample sheet: one row of square cells as high as the picture.
int sheetCells(const std::string& name) {
    std::ifstream in(sample(name), std::ios::binary);
    unsigned char header[26] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto at = [&](int o) { return header[o] | header[o + 1] << 8 | header[o + 2] << 16 | header[o + 3] << 24; };
    const int w = at(18), h = at(22) < 0 ? -at(22) : at(22);
    return h > 0 ? w / h : 0;
}

std::set<int> motionsTheSampleNames() {
    std::set<int> used;
    auto robot = std::make_unique<Robot>();
    robot->init();
    used.insert({robot->bom, robot->startAnime, robot->victoryAnime, robot->myTurnAni});

    auto weapons = std::make_unique<WeaponTable>();
    weapons->load(sample("skil.skl").c_str());
    for (int i = 0; i < WeaponTable::kSize; ++i) {
        Weapon w = weapons->get(i);
        if (w.name[0] != '\0') used.insert({w.anime, w.hitAnime, w.missAnime});
    }
    auto items = std::make_unique<ItemTable>();
    items->load(sample("Item.itm").c_str());
    for (int i = 0; i < ItemTable::kSize; ++i) {
        Item item = items->get(i);
        if (!item.isBattleItem()) continue;
        used.insert(item.motion);
        if (std::string(item.kind) == "atack") used.insert(item.params[4]);  // the target's reaction
    }
    for (const auto& entry : fs::directory_iterator(TORMELIN_SAMPLE_DIR)) {
        if (entry.path().extension() != ".ene") continue;
        TokenReader in;
        if (!in.openFile(entry.path().string().c_str())) continue;
        while (in.next()) {
            if (!in.is("bom") && !in.is("startAnime") && !in.is("myTurnAni")) continue;
            int m = 0;
            in.readInt(m);
            used.insert(m);
        }
    }
    return used;
}

class SampleMotionsTest : public HeadlessTest {};

}  // namespace

TEST_F(SampleMotionsTest, EveryMotionTheSampleNamesKeepsItsRobotOnScreen) {
    // A copy, so that a missing file is not written into the sample folder.
    ASSERT_TRUE(fs::exists(sample("motion.date"))) << "run tools/make_sample.py";
    ASSERT_TRUE(fs::copy_file(sample("motion.date"), dir_ + "/motion.date"));
    ASSERT_EQ(fs::file_size(dir_ + "/motion.date"), kMotionCount * Motion::kByteSize);
    auto player = std::make_unique<MotionPlayer>();
    player->init();
    player->load();

    const int robotCells = std::min({sheetCells("Bmascot1.bmp"), sheetCells("Bmascot2.bmp"),
                                     sheetCells("Bmascot3.bmp")});
    const int effectCells = sheetCells("Bmascot0.bmp");
    ASSERT_GT(robotCells, 0);
    ASSERT_GT(effectCells, 0);

    const std::set<int> used = motionsTheSampleNames();
    EXPECT_TRUE(used.count(270));  // the default turn start
    for (int n : used) {
        ASSERT_GE(n, 0);
        ASSERT_LT(n, kMotionCount);
        const Motion& m = player->motions[n];
        ASSERT_GE(m.length, 0) << "motion " << n;
        ASSERT_LT(m.length, kMotionFrames) << "motion " << n;
        for (int f = 0; f <= m.length; ++f) {
            SCOPED_TRACE("motion " + std::to_string(n) + " frame " + std::to_string(f));
            EXPECT_GE(m.actorCell[f], 0);
            EXPECT_LT(m.actorCell[f], robotCells);
            EXPECT_GE(m.effectCell[f], -1);
            EXPECT_LT(m.effectCell[f], effectCells);
            if (m.sound[f] != -1) {
                EXPECT_TRUE(fs::exists(sample("Bsound" + std::to_string(m.sound[f]) + ".wav")));
            }
        }
        // The last frame is held until the next motion starts (a victory
        // pose through the reward message) and replays its sound and flash
        // on every game frame, so it must be quiet.
        EXPECT_EQ(m.sound[m.length], -1) << "motion " << n;
        EXPECT_EQ(m.flash[m.length], 0) << "motion " << n;
    }
}
