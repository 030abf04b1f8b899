// Tests on the World: the headless kit in a fresh folder and one World,
// built once on the heap (it is several megabytes and never copied).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "field/world.h"
#include "support/headless_fixture.h"

class WorldTest : public HeadlessTest {
protected:
    // The shared World, zero-filled until a test initialises it.
    static World& world();

    // A map file of width x height tiles, every chip 0 (walkable ground)
    // except the listed walls (lower chip 50).
    static std::string mapText(int width, int height, const std::vector<std::pair<int, int>>& walls = {});

    // Runs the settings commands of `text` on the world.
    void settings(const std::string& text) { world().readMapSettingsText(text.data(), text.size()); }
};
