/*
 * Turns the field's camera, fade, light, rain, characters and pictures into JSON for the World
 * dump. Each function reads only members or accessors of a const object.
 */
#include "dump_field.h"

#include "app/sjis.h"
#include "field/camera.h"
#include "field/fade_overlay.h"
#include "field/field_character.h"
#include "field/light_overlay.h"
#include "field/picture_layer.h"
#include "field/weather_effect.h"

using nlohmann::json;

json dumpCamera(const Camera& camera) {
    return {{"x", camera.x}, {"y", camera.y}, {"mapWidth", camera.mapWidth}, {"mapHeight", camera.mapHeight}};
}

// Returns a bare number, not an object.
json dumpFade(const FadeOverlay& fade) { return fade.level; }

json dumpLight(const LightOverlay& light) {
    return {{"r", light.red}, {"g", light.green}, {"b", light.blue}, {"alpha", light.alpha}};
}

json dumpRain(const WeatherEffect& rain) {
    // The count is 0 whenever active is 0, whatever dropCount holds.
    return {{"active", rain.active != 0}, {"count", rain.active ? rain.dropCount : 0}};
}

json dumpCharacters(const FieldCharacter* characters, int count) {
    json list = json::array();
    for (int k = 0; k < count; ++k) {
        const FieldCharacter& c = characters[k];
        // Hidden characters are skipped, but "index" keeps the array position k, so gaps in the
        // indices mark hidden slots. For the same reason "visible" is always true.
        if (!c.visible) continue;
        list.push_back({{"index", k},
                        {"x", c.x},
                        {"y", c.y},
                        {"direction", c.direction},
                        {"visible", true},
                        {"mascot", c.mascot},
                        {"big", c.big != 0},
                        {"label", sjis::toUtf8(c.label)}});
    }
    return list;
}

json dumpPictures(const PictureLayer& pictures) {
    json list = json::array();
    for (int s = 0; s < PictureLayer::kSlotCount; ++s) {
        // Slots whose image is 0 are skipped; "slot" keeps the slot index. x and y come from the
        // positionX and positionY accessors, not from raw members.
        if (pictures.image[s] == 0) continue;
        list.push_back({{"slot", s},
                        {"x", pictures.positionX(s)},
                        {"y", pictures.positionY(s)},
                        {"visible", pictures.visible[s] != 0},
                        {"world", pictures.world[s]},
                        {"alpha", pictures.alpha[s]}});
    }
    return list;
}
