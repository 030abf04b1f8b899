/*
 * Reveals up to three lines character by character. advance turns its tick count into a character
 * count using speed and copies that many characters of the current line into shown through
 * revealCharacters. When the line is complete it moves to the next one, and the message is done
 * after the last line or at the first empty one.
 */
#include "app/message_window.h"

#include <cstring>

#include "app/sjis.h"
#include "app/window_skin.h"
#include "platform/kit.h"

bool revealCharacters(char* dst, const char* src, int n) {
    std::size_t i = 0;
    // n characters by the game's rule: a lead byte before the terminator counts as one.
    for (int c = 0; c < n && src[i] != '\0'; ++c) i += static_cast<std::size_t>(sjis::charLength(src + i));
    // Caps the copy at 63 bytes, so dst always ends inside its 64-byte array even when src is
    // longer.
    if (i >= static_cast<std::size_t>(MessageWindow::kTextSize)) i = MessageWindow::kTextSize - 1;
    std::memcpy(dst, src, i);
    dst[i] = '\0';
    return src[i] == '\0';
}

void MessageWindow::init() {
    x = 80;
    y = 350;
    speed = 2;
    done = false;
    line = 0;
    tick = 0;
    std::memset(full, 0, sizeof full);
    std::memset(shown, 0, sizeof shown);
}

void MessageWindow::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void MessageWindow::setText(const char* first, const char* second, const char* third) {
    line = 0;
    tick = 0;
    done = false;
    sjis::copy(full[0], first);
    sjis::copy(full[1], second);
    sjis::copy(full[2], third);
    std::memset(shown, 0, sizeof shown);
}

void MessageWindow::advance() {
    tick += 1;
    if (line >= kLines) return;
    // With speed 2, tick 7 reveals 3 characters. A speed of 0 or less counts as 1, so nothing
    // divides by zero.
    int n = tick / (speed > 0 ? speed : 1);
    if (revealCharacters(shown[line], full[line], n)) {
        tick = 0;
        line += 1;
        // An empty next line ends the message, so any lines after it are never shown.
        if (line >= kLines || full[line][0] == '\0') done = true;
    }
}

void MessageWindow::showAll() {
    done = true;
    std::memcpy(shown, full, sizeof shown);
}

bool MessageWindow::revealStep(bool skip) {
    advance();
    if (done) return true;
    // skip only acts while text is still being revealed; the return is true either way once the
    // whole text shows.
    if (skip) showAll();
    return skip;
}

void MessageWindow::draw() const {
    drawWindow(x, y, 480, 110);
    const int colour = KitMakeColor(240, 240, 240);
    for (int i = 0; i < kLines; ++i) KitDrawTextFormat(x + 20, y + 20 + 25 * i, colour, "%s", shown[i]);
}
