// One frame of a battle against the sample's drone: the intro, the action
// gauges, then the player's command list waiting for a choice.
#include "sample_game.h"

#include "app/game.h"
#include "app/sjis.h"

static void BM_BattleFrame(benchmark::State& state) {
    runSampleFrames(state, [] {
        World& world = game.world;
        game.state = kInGame;
        world.battle.setPlayerRobot(world.currentRobot);
        world.battle.loadEnemy("drone.ene");
        sjis::copy(world.sceneName, "Battle");
        sjis::copy(world.returnScene, "Walk");
    });
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
