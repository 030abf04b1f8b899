/*
 * Sends each battle roll to the installed source if one is set, otherwise to KitRandom.
 */
#include "battle/battle_random.h"

#include "platform/kit.h"

namespace {
BattleRandomSource source = nullptr;
}

void setBattleRandomSource(BattleRandomSource newSource) { source = newSource; }

int battleRandom(int n) { return source != nullptr ? source(n) : KitRandom(n); }
