// An enemy file "%s.ene" with its battle events: a new game of the sample's
// hero (the sample's catalogues and start map settings) fights it for a few
// hundred frames, pressing Z on every other frame (commands, DP charge,
// evasion, messages). The battle's motions are cut to one frame each, so
// that the turns, the enemy's AI and the battle events come soon.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/sjis.h"
#include "battle/motion_player.h"
#include "field/world.h"
#include "fuzz_support.h"

namespace {

void startBattle(World& w) {
    for (MotionPlayer* player : {&w.battle.actorMotion, &w.battle.reactionMotion})
        for (Motion& motion : player->motions) motion.length = 0;
    w.battle.setPlayerRobot(w.currentRobot);
    w.battle.loadEnemy("fuzz.ene");
    w.changeScene("Battle");
    sjis::copy(w.returnScene, "Walk");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] {
        fuzz::addSampleFiles({"Bmascot0.bmp", "Bmascot1.bmp", "skil.skl", "Item.itm", "parts.pts", "start.set"});
    });
    std::string keys;
    for (int i = 0; i < 150; ++i) keys += i % 8 == 3 ? "r." : "z.";
    fuzz::playNewGame("fuzz.ene", data, size, keys, startBattle);
    return 0;
}
