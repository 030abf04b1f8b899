// The motion targets' player: a MotionPlayer with the three battle sprites
// (the sample's robot sheets), as the battle builds it.
#pragma once

#include "battle/motion_player.h"

namespace fuzz {

// The player, its motions read from the working folder ("motion.date",
// then "mOption.txt"), as the battle's set-up reads them.
MotionPlayer& loadMotions();

// Plays motion m on a side to its end, effects shown, then shows the
// bouncing damage number where the acting robot stands, as a battle does
// after an attack.
void playMotion(int m, int side);

}  // namespace fuzz
