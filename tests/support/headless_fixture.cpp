/*
 * Each test gets its own new folder under /tmp as the working folder and a started headless kit.
 * TearDown ends the kit, goes back to the earlier folder and deletes the test folder with
 * everything written into it.
 */
#include "support/headless_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/kit.h"
#include "platform/kit_headless.h"

void HeadlessTest::SetUp() {
    oldDir_ = std::filesystem::current_path().string();
    char tmpl[] = "/tmp/tormelin-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    kit::useHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    KitSetDrawTarget(-2);
    KitSetTransparentColor(0, 255, 0);
}

void HeadlessTest::TearDown() {
    KitEnd();
    (void)chdir(oldDir_.c_str());
    std::filesystem::remove_all(dir_);
}

void HeadlessTest::writeFile(const std::string& name, const std::string& contents) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << contents;
}

unsigned HeadlessTest::pixel(int x, int y) { return kit::backBufferPixel(x, y); }
