// JSON picture of the World for the replay tool's state dump.
#pragma once

#include <nlohmann/json.hpp>

class World;

nlohmann::json dumpWorld(const World& world);
