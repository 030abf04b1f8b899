// Three-line message box with a typewriter reveal: one character every
// `speed` advances, line after line.
#pragma once

struct MessageWindow {
    static constexpr int kLines = 3;
    static constexpr int kTextSize = 64;

    bool done;
    char shown[kLines][kTextSize];
    char full[kLines][kTextSize];
    int x;
    int y;
    int line;
    int tick;
    int speed;

    void init();
    void setPosition(int newX, int newY);
    // Starts a message; each line is cut to 63 bytes.
    void setText(const char* first, const char* second, const char* third);
    void advance();
    void showAll();
    // One frame of a message that waits for its reader: the text moves on,
    // or shows whole when `skip` is set before it is complete. True once the
    // whole text shows.
    bool revealStep(bool skip);
    bool isDone() const { return done; }
    void draw() const;
};

// Copies the first n characters of src into dst (capacity 64) and ends dst
// after them; true when src holds no more characters after them.
bool revealCharacters(char* dst, const char* src, int n);
