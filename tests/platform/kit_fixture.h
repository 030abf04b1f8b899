// A started headless kit for one test, with a temporary folder for files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/bmp_writer.h"
#include "support/temp_dir.h"

class HeadlessKit : public ::testing::Test {
protected:
    void SetUp() override {
        kit::useHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        KitSetDrawTarget(-2);
        KitSetTransparentColor(0, 255, 0);
    }
    void TearDown() override { KitEnd(); }

    // Writes a picture into the temporary folder and loads it.
    int loadPicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
        std::string path = dir.file(name);
        EXPECT_TRUE(testsupport::writeBmp(path, width, height, pixels));
        return KitLoadImage(path.c_str());
    }

    // Fills the back buffer with one colour.
    static void fill(uint32_t rgb) {
        KitDrawBox(0, 0, 640, 480, KitMakeColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF), 1);
    }

    // The pixels of row y from x0 up to (not including) x1.
    static std::vector<uint32_t> row(int y, int x0, int x1) {
        std::vector<uint32_t> out;
        for (int x = x0; x < x1; ++x) out.push_back(kit::backBufferPixel(x, y));
        return out;
    }
    static std::vector<uint32_t> column(int x, int y0, int y1) {
        std::vector<uint32_t> out;
        for (int y = y0; y < y1; ++y) out.push_back(kit::backBufferPixel(x, y));
        return out;
    }

    testsupport::TempDir dir;
};

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;  // the colour key
constexpr uint32_t kBlue = 0x0000FF;
