// Every event of the sample story runs to its end: pressing Button1 now and
// then, each label's event gives the field back to the walk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "script/event_fixture.h"

namespace {

class SampleEventsTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(TORMELIN_SAMPLE_DIR))
            copySample(entry.path().filename().string(), entry.path().filename().string());
    }

    // Frames until the event started at `label` on `map` is over; -1 when
    // the label is missing or the event is still running after `limit`.
    int runLabel(const char* map, const char* label, int limit = 3000) {
        World& w = world();
        w.init();
        if (std::strcmp(map, "start") != 0) w.loadMap(map);
        w.selectScriptForLabel(label);
        if (w.currentScript->jumpToFlag(label) == 0) return -1;
        w.changeScene("Event");
        for (int f = 1; f <= limit; ++f) {
            frame(f % 4 == 0 ? static_cast<uint32_t>(kit::KeyZ) : 0u);
            if (std::strcmp(w.sceneName, "Event") != 0) return f;
        }
        return -1;
    }
};

}  // namespace

TEST_F(SampleEventsTest, EveryEventEnds) {
    const struct {
        const char* map;
        const char* label;
    } events[] = {
        {"start", "engineer"},     {"start", "engineerYes"}, {"start", "engineerNo"}, {"start", "engineerCore"},
        {"start", "engineerDone"}, {"start", "keepPlaying"}, {"start", "girl"},       {"start", "guard"},
        {"start", "home"},         {"start", "homeSave"},    {"start", "door"},       {"start", "sign"},
        {"start", "tojunk"},       {"junk", "totown"},       {"junk", "dealer"},      {"junk", "guard"},
        {"junk", "stash"},         {"start", "*cat"},        {"junk", "*cat"},        {"start", "*townsfolk"},
        {"start", "*oldKey"},      {"junk", "*timeUp"},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(std::string(e.map) + " " + e.label);
        EXPECT_GT(runLabel(e.map, e.label), 0);
    }
}

TEST_F(SampleEventsTest, SignShowsItsPictureUntilAButton) {
    World& w = world();
    w.init();
    w.currentScript->jumpToFlag("sign");
    w.changeScene("Event");
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_GT(w.pictures.image[250], 0);
    EXPECT_EQ(w.pictures.visible[250], 1);
    frame(kit::KeyX);
    frame();
    frame();
    EXPECT_LE(w.pictures.image[250], 0);
    EXPECT_EQ(w.messageWindow.y, 30);  // the notice is read at the top
}
