// The game's one list widget: a framed box of rows and columns of short
// Shift-JIS texts with a cursor bar, scrolling, an optional title box and
// blinking arrows when more rows lie above or below.
#pragma once

struct SelectList {
    static constexpr int kRows = 80;
    static constexpr int kColumns = 5;
    static constexpr int kTextSize = 64;

    int x;
    int y;
    int itemCount;
    int cursor;
    int top;
    int visibleRows;
    int columns;
    int columnWidths[kColumns];
    int centred;
    char texts[kRows][kColumns][kTextSize];
    char title[kTextSize];
    int blink;

    void init();
    void setPosition(int newX, int newY);
    void getPosition(int* outX, int* outY) const;
    void setCentred(int value);
    // Clamped to 0..79; recomputes every column width.
    void setItemCount(int n);
    void setVisibleRows(int n);
    void setColumns(int n);
    // Row clamped to 0..79, column to 0..4; the text is cut to 63 bytes.
    void setItem(const char* text, int row, int column);
    void setTitle(const char* text);
    void clear();
    void resetCursor();
    void setCursor(int row);
    void cursorUp();
    void cursorDown();
    void scrollToCursor();
    int getCursor() const { return cursor; }
    int getItemCount() const { return itemCount; }
    const char* currentText(int column) const;
    int currentNumber(int column) const;
    int itemNumber(int row, int column) const;
    void getWindowSize(int* w, int* h) const;
    void draw();
    int columnWidth(int column) const;
};
