// The battle's random numbers (damage spread, AI scores, escape and reward
// rolls): the kit's KitRandom, unless a test puts in a source of its own to
// script the rolls.
#pragma once

// A source returns a whole number 0..n inclusive.
using BattleRandomSource = int (*)(int n);

// nullptr goes back to KitRandom.
void setBattleRandomSource(BattleRandomSource source);
int battleRandom(int n);
