// Tests on the Battle: the headless kit in a fresh folder, one Battle on
// the heap bound to its own robot, inventory and catalogues, and a scripted
// random source.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "app/input.h"
#include "battle/battle.h"
#include "battle/battle_random.h"
#include "platform/kit_headless.h"
#include "robots/inventory.h"
#include "robots/item_table.h"
#include "robots/weapon_table.h"
#include "support/headless_fixture.h"

namespace battletest {

// Rolls handed out by the scripted source, first in first out; 0 once they
// have run out.
inline std::deque<int>& rolls() {
    static std::deque<int> queue;
    return queue;
}
inline int scriptedRoll(int n) {
    if (rolls().empty()) return 0;
    int r = rolls().front();
    rolls().pop_front();
    return r < 0 ? 0 : (r > n ? n : r);
}

struct Stats {
    int hp = 100, dp = 5, minDp = 1, strength = 10, armour = 10, mobility = 10, weight = 10, weapon = 0;
    int speed = 0;
};

inline Robot makeRobot(const Stats& s) {
    Robot robot;
    robot.init();
    RobotStatus base;
    base.hp = s.hp;
    base.dp = s.dp;
    base.minDp = s.minDp;
    base.strength = s.strength;
    base.armour = s.armour;
    base.mobility = s.mobility;
    base.weight = s.weight;
    base.weapon = s.weapon;
    base.speed = s.speed;
    robot.setBase(base, 1);
    return robot;
}

inline int dpOf(const Robot& r) { return r.effectiveStatus().dp; }
inline int hpOf(const Robot& r) { return r.effectiveStatus().hp; }

// Everything a battle is bound to, value-initialised on the heap.
struct Bench {
    Battle battle;
    Robot player;
    Inventory inventory;
    WeaponTable weapons;
    ItemTable items;
};

class BattleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        rolls().clear();
        setBattleRandomSource(scriptedRoll);
        bench_ = std::make_unique<Bench>();
        resetInput();
    }
    void TearDown() override {
        bench_.reset();
        setBattleRandomSource(nullptr);
        HeadlessTest::TearDown();
    }

    Battle& b() { return bench_->battle; }
    Robot& player() { return bench_->player; }
    Robot& enemy() { return bench_->battle.enemy; }
    Inventory& inventory() { return bench_->inventory; }

    // Catalogues from text, then the battle's binding and set-up.
    void setUpBattle(const std::string& weapons = "", const std::string& items = "") {
        bench_->weapons.readBuffer(weapons.data(), weapons.size());
        bench_->items.readBuffer(items.data(), items.size());
        b().bind(&bench_->inventory, &bench_->player, &bench_->weapons, &bench_->items);
        b().init();
    }
    // Starts a battle against the enemy file text (written as "foe.ene").
    void startBattle(const std::string& enemyFile) {
        writeFile("foe.ene", enemyFile);
        b().setPlayerRobot(&player());
        b().loadEnemy("foe.ene");
    }
    // Frames with no key held.
    void run(int frames) {
        kit::setHeldKeys(0);
        for (int i = 0; i < frames; ++i) {
            pollInput();
            b().frame();
        }
    }
    // One frame in which the keys went down, then they are let go.
    void press(uint32_t keys) {
        kit::setHeldKeys(keys);
        pollInput();
        b().frame();
        kit::setHeldKeys(0);
        pollInput();
    }
    // Frames until the phase is no longer `phase` (at most `limit`);
    // returns the frames run.
    int runWhile(int phase, int limit = 5000) {
        int n = 0;
        while (b().Gphase == phase && n < limit) {
            run(1);
            ++n;
        }
        return n;
    }
    // Frames until the step counter leaves `step` (at most `limit`).
    int runWhileStep(const int& counter, int step, int limit = 5000) {
        int n = 0;
        while (counter == step && n < limit) {
            run(1);
            ++n;
        }
        return n;
    }

    std::unique_ptr<Bench> bench_;
};

}  // namespace battletest
