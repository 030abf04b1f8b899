/*
 * Drives event cases on a fresh test map one frame at a time. SetUp clears input and sound slots,
 * then calls newGame. run swaps the given text in as the map script and switches to the Event
 * scene, and frame mirrors one main-loop pass. TearDown stops the countdown and frees the sound
 * slots, so that no state leaks into the next case.
 */
#include "script/event_fixture.h"

#include <cstring>
#include <filesystem>

#include "app/digits.h"
#include "app/input.h"
#include "app/sound.h"
#include "platform/kit.h"

void EventTest::SetUp() {
    WorldTest::SetUp();
    resetInput();
    resetSoundSlots();
    newGame();
}

void EventTest::TearDown() {
    setCountdown(0, 0);
    freeSoundSlots();
    resetSoundSlots();
    kit::setHeldKeys(0);
    WorldTest::TearDown();
}

void EventTest::newGame(const std::string& common) {
    writeFile("start.map", mapText(20, 15, {{8, 5}}));
    writeFile("start.set", "setch 0 5 5 1 0 int v int w");
    writeFile("comon.eve", common);
    setCountdown(0, 0);
    world().init();
}

void EventTest::run(const std::string& script) {
    World& w = world();
    // clear drops the previous methods before the new text is loaded, and pc 0 starts at its first
    // method.
    w.mapScript.clear();
    w.mapScript.loadText(script.data(), script.size());
    w.mapScript.pc = 0;
    w.currentScript = &w.mapScript;
    w.changeScene("Event");
}

void EventTest::frame(uint32_t keys) {
    kit::setHeldKeys(keys);
    KitClearScreen();
    pollInput();
    world().frame();
    KitFlipScreen();
}

int EventTest::framesToWalk(int limit) {
    for (int f = 1; f <= limit; ++f) {
        frame();
        if (std::strcmp(world().sceneName, "Event") != 0) return f;
    }
    return -1;
}

void EventTest::copySample(const std::string& name, const std::string& as) {
    std::filesystem::copy_file(std::string(TORMELIN_SAMPLE_DIR) + "/" + name, dir_ + "/" + as,
                               std::filesystem::copy_options::overwrite_existing);
}
