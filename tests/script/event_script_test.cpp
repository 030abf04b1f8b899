// The event-script store: cutting a script file into methods, labels,
// jumps and the skipping of "if" blocks.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "robots/fixture_dir.h"
#include "script/event_script.h"

namespace {

std::unique_ptr<EventScript> load(const std::string& text) {
    auto script = std::make_unique<EventScript>();
    script->clear();
    script->loadText(text.data(), text.size());
    return script;
}

std::string methodAt(const EventScript& s, int i) { return s.method[i]; }
std::string paramAt(const EventScript& s, int i, int p) { return s.param[i][p]; }

}  // namespace

TEST(EventScript, KeywordsTakeTheirParamsWhateverTheySay) {
    // A keyword or "//" in a param position is a param; words between
    // methods are dropped.
    auto s = load("hello flag *talk 123 mes end // //\r\n  battle if\tendif\n");
    EXPECT_EQ(methodAt(*s, 0), "flag");
    EXPECT_EQ(paramAt(*s, 0, 0), "*talk");
    EXPECT_EQ(methodAt(*s, 1), "mes");
    EXPECT_EQ(paramAt(*s, 1, 0), "end");
    EXPECT_EQ(paramAt(*s, 1, 1), "");
    EXPECT_EQ(paramAt(*s, 1, 2), "");
    EXPECT_EQ(methodAt(*s, 2), "battle");
    EXPECT_EQ(paramAt(*s, 2, 0), "if");
    EXPECT_EQ(methodAt(*s, 3), "endif");
    EXPECT_EQ(methodAt(*s, 4), "");
    EXPECT_EQ(s->pc, 0);
}

TEST(EventScript, ParamCountsOfTheCommandSet) {
    const std::pair<const char*, int> cases[] = {
        {"flag", 1},   {"end", 0},      {"mes", 3},    {"setsel", 8},  {"button", 6},
        {"rain", 5},   {"pictBright", 4}, {"gameEnd", 0}, {"setStatus", 5}, {"mv", 4},
        {"Flag", -1},  {"int", -1},     {"", -1},      {"mesX", -1},
    };
    for (const auto& [token, count] : cases) EXPECT_EQ(EventScript::paramCount(token), count) << token;
}

TEST(EventScript, AMethodCutShortByTheEndKeepsEmptyParams) {
    auto s = load("mes one two");
    EXPECT_EQ(methodAt(*s, 0), "mes");
    EXPECT_EQ(paramAt(*s, 0, 1), "two");
    EXPECT_EQ(paramAt(*s, 0, 2), "");
}

TEST(EventScript, LongTokensAreCutAndNeverSplit) {
    const std::string longWord(100, 'a');
    auto s = load("mes " + longWord + " b c " + "flag" + std::string(70, 'x') + " end");
    EXPECT_EQ(paramAt(*s, 0, 0), std::string(63, 'a'));
    EXPECT_EQ(paramAt(*s, 0, 1), "b");
    EXPECT_EQ(methodAt(*s, 1), "end");  // the long "flag..." token is no keyword
}

TEST(EventScript, OnlyTheFirst600MethodsAreKept) {
    std::string text;
    for (int i = 0; i < 700; ++i) text += "flag L" + std::to_string(i) + "\n";
    auto s = load(text);
    EXPECT_EQ(paramAt(*s, 599, 0), "L599");
    EXPECT_EQ(s->jumpToFlag("L599"), 1);
    EXPECT_EQ(s->pc, 599);
    EXPECT_EQ(s->jumpToFlag("L600"), 0);
    EXPECT_EQ(s->pc, 599);
}

TEST(EventScript, JumpsFindTheFirstLabelExactly) {
    auto s = load("end flag A end flag a end flag A end flag // end");
    EXPECT_EQ(s->jumpToFlag("A"), 1);
    EXPECT_EQ(s->pc, 1);
    EXPECT_EQ(s->jumpToFlag("a"), 1);
    EXPECT_EQ(s->pc, 3);
    EXPECT_EQ(s->jumpToFlag(""), 1);  // the label written "//"
    EXPECT_EQ(s->pc, 7);
    s->pc = 2;
    EXPECT_EQ(s->jumpToFlag("B"), 0);
    EXPECT_EQ(s->pc, 2);
}

TEST(EventScript, ProgramCounterAndAccessorsStayInRange) {
    auto s = load("flag X mes a b c end");
    char out[64];
    s->getNextMethod(out);
    EXPECT_STREQ(out, "mes");
    s->pc = 1;
    s->getParam(out, 9);
    EXPECT_STREQ(out, "");  // param 7
    s->getParam(out, -1);
    EXPECT_STREQ(out, "a");  // param 0
    s->pc = 2;
    s->getNextMethod(out);
    EXPECT_STREQ(out, "");  // past the last loaded method
    s->pc = 599;
    s->getNextMethod(out);
    EXPECT_STREQ(out, "NoEvent");
    s->next();
    EXPECT_EQ(s->pc, 599);
    s->getMethod(out);
    EXPECT_STREQ(out, "");
}

TEST(EventScript, IfSkipsToTheEndifOfItsOwnBlock) {
    // 0 if, 1 mes, 2 if, 3 end, 4 endif, 5 end, 6 endif, 7 end
    // The "endif" written as a param of "mes" is no method and not counted.
    auto s = load("if a = b mes endif x y if c = d end endif end endif end");
    s->pc = 0;
    s->skipToEndif();
    EXPECT_EQ(s->pc, 6);
    s->pc = 2;
    s->skipToEndif();
    EXPECT_EQ(s->pc, 4);

    auto open = load("if a = b if c = d endif end");
    open->skipToEndif();
    EXPECT_EQ(open->pc, 0);  // no closing "endif": stays on the "if"
}

TEST(EventScript, MissingFileLeavesTheStoreAsItWas) {
    auto s = load("flag X end");
    s->load("no such file.eve");
    EXPECT_EQ(methodAt(*s, 0), "flag");
}

// A script file that is a link to a file of /proc, which reads without end,
// is read up to the input bound and ends.
TEST(EventScript, LinkIntoProcEndsAtTheInputBound) {
    if (!std::ifstream("/proc/self/pagemap")) GTEST_SKIP() << "no /proc/self/pagemap to read";
    FixtureDir dir;
    auto s = load("");
    s->load(dir.link("comon.eve", "/proc/self/pagemap").c_str());
    EXPECT_EQ(methodAt(*s, 0), "");
}
