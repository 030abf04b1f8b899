// JSON pictures of the field's pieces for the replay tool's "world".
#pragma once

#include <nlohmann/json.hpp>

class Camera;
class FadeOverlay;
class LightOverlay;
class WeatherEffect;
class FieldCharacter;
class PictureLayer;

// {"x", "y", "mapWidth", "mapHeight"}
nlohmann::json dumpCamera(const Camera& camera);
// The fade level.
nlohmann::json dumpFade(const FadeOverlay& fade);
// {"r", "g", "b", "alpha"}
nlohmann::json dumpLight(const LightOverlay& light);
// {"active", "count"}: count is the number of drops falling.
nlohmann::json dumpRain(const WeatherEffect& rain);
// [{"index", "x", "y", "direction", "visible", "mascot", "big", "label"}] for
// the visible characters; x and y in map pixels, the label in UTF-8.
nlohmann::json dumpCharacters(const FieldCharacter* characters, int count);
// [{"slot", "x", "y", "visible", "world", "alpha"}] for the slots that hold a
// picture (a failed load included); x and y are the position with its offset.
nlohmann::json dumpPictures(const PictureLayer& pictures);
