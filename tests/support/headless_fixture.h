// A test fixture that runs the kit's headless backend in a fresh temporary
// working folder, so that tests can write data files and draw.
#pragma once

#include <gtest/gtest.h>

#include <string>

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the working folder.
    void writeFile(const std::string& name, const std::string& contents);
    // Pixel of the back buffer as 0xRRGGBB.
    static unsigned pixel(int x, int y);

    std::string dir_;
    std::string oldDir_;
};
