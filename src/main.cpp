// Entry point of the game: everything happens in runGame.
#include "app/main_loop.h"

int main() { return runGame(); }
