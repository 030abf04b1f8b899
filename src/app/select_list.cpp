/*
 * A scrolling menu of rows and columns of text drawn in a window. The setters clamp their input
 * into the fixed arrays. Cursor moves keep the cursor below itemCount and move top so that it
 * stays among the visibleRows drawn rows. draw lays out the window from column widths cached by
 * setItem and setItemCount, never measuring texts itself.
 */
#include "app/select_list.h"

#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "app/sound.h"
#include "app/window_skin.h"
#include "platform/kit.h"

namespace {

constexpr int kMargin = 20;
constexpr int kRowStep = 36;
constexpr int kFontHeight = 16;

}  // namespace

void SelectList::init() {
    x = y = 0;
    itemCount = 5;
    cursor = top = 0;
    std::memset(texts, 0, sizeof texts);
    std::memset(title, 0, sizeof title);
    visibleRows = 1;
    columns = 1;
    std::memset(columnWidths, 0, sizeof columnWidths);
    centred = 0;
    blink = 0;
}

void SelectList::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void SelectList::getPosition(int* outX, int* outY) const {
    *outX = x;
    *outY = y;
}

void SelectList::setCentred(int value) { centred = value; }

void SelectList::setItemCount(int n) {
    // The count is held to at most kRows - 1. Widths are remeasured because columnWidth only looks
    // at rows below itemCount.
    itemCount = intmath::clamp(n, 0, kRows - 1);
    for (int k = 0; k < kColumns; ++k) columnWidths[k] = columnWidth(k);
}

void SelectList::setVisibleRows(int n) { visibleRows = intmath::clamp(n, 1, kRows); }

void SelectList::setColumns(int n) { columns = intmath::clamp(n, 1, kColumns); }

void SelectList::setItem(const char* text, int row, int column) {
    row = intmath::clamp(row, 0, kRows - 1);
    column = intmath::clamp(column, 0, kColumns - 1);
    sjis::copy(texts[row][column], text);
    // Only this column is remeasured, and a text on a row at or past itemCount adds no width until
    // setItemCount remeasures.
    columnWidths[column] = columnWidth(column);
}

void SelectList::setTitle(const char* text) { sjis::copy(title, text); }

void SelectList::clear() {
    std::memset(texts, 0, sizeof texts);
    // Empties the items only; visible rows, columns, position and title stay as they were.
    itemCount = cursor = top = 0;
    std::memset(columnWidths, 0, sizeof columnWidths);
}

void SelectList::resetCursor() { cursor = top = 0; }

void SelectList::setCursor(int row) {
    // Rows outside the list are pulled inside so that reads stay in bounds.
    row = intmath::clamp(row, 0, itemCount > 0 ? itemCount - 1 : 0);
    cursor = row;
    top = row;
    // Keeps the last page full: with 10 items and 4 visible rows, setCursor(8) gives top 6,
    // showing rows 6 to 9.
    if (row + visibleRows >= itemCount) top = itemCount - visibleRows;
    // A list shorter than its visible rows would give a negative top, so top is held at 0.
    if (top < 0) top = 0;
}

void SelectList::cursorUp() {
    // The sound plays even when the cursor cannot move.
    playSoundEffect("carsol");
    // There is no wrap-around: at row 0 the cursor stays where it is, and with no items it stays
    // at 0.
    cursor = intmath::clamp(cursor - 1, 0, itemCount > 0 ? itemCount - 1 : 0);
    scrollToCursor();
}

void SelectList::cursorDown() {
    playSoundEffect("carsol");
    cursor = intmath::clamp(cursor + 1, 0, itemCount > 0 ? itemCount - 1 : 0);
    scrollToCursor();
}

void SelectList::scrollToCursor() {
    // Scrolls only as far as needed: with 4 visible rows and top 0, moving the cursor to 4 gives
    // top 1.
    if (cursor - top >= visibleRows)
        top = cursor - visibleRows + 1;
    else if (top > cursor)
        top = cursor;
}

const char* SelectList::currentText(int column) const {
    // Indexes are clamped to the arrays, not to itemCount, so an empty list gives the text of row
    // 0.
    return texts[intmath::clamp(cursor, 0, kRows - 1)][intmath::clamp(column, 0, kColumns - 1)];
}

// A text without leading digits reads as 0, the same as the text "0".
int SelectList::currentNumber(int column) const { return intmath::parseLeadingInt(currentText(column)); }

int SelectList::itemNumber(int row, int column) const {
    return intmath::parseLeadingInt(texts[intmath::clamp(row, 0, kRows - 1)][intmath::clamp(column, 0, kColumns - 1)]);
}

// The width is the cached widths of the shown columns plus 40 per column, so two columns 100 and
// 60 wide give 240. The height is 36 per visible row plus 20.
void SelectList::getWindowSize(int* w, int* h) const {
    int width = 0;
    for (int k = 0; k < columns; ++k) width += columnWidths[k];
    *w = width + 40 * columns;
    *h = kRowStep * visibleRows + 20;
}

int SelectList::columnWidth(int column) const {
    int widest = 0;
    for (int r = 0; r < itemCount; ++r) {
        // Measured with the kit's text width, so widths follow the font rather than the byte
        // count.
        int w = KitGetTextWidthFormat("%s", texts[r][column]);
        if (w > widest) widest = w;
    }
    return widest;
}

void SelectList::draw() {
    int w, h;
    getWindowSize(&w, &h);
    int bx = x, by = y;
    // A centred value of 1 makes (x, y) the window's centre; any other value makes it the top-left
    // corner.
    if (centred == 1) {
        bx = x - w / 2;
        by = y - h / 2;
    }
    drawWindow(bx, by, w, h);

    const int textColour = KitMakeColor(240, 240, 240);
    // Rows past itemCount but within the visible rows are drawn too; r < kRows keeps top +
    // visibleRows from reading past the array.
    for (int r = top; r < top + visibleRows && r < kRows; ++r) {
        int ry = by + kMargin + kRowStep * (r - top);
        if (r == cursor) KitDrawBox(bx + 15, ry, bx + w - 15, ry + kFontHeight, KitMakeColor(80, 200, 80), 1);
        int tx = bx + kMargin;
        for (int k = 0; k < columns; ++k) {
            KitDrawTextFormat(tx, ry, textColour, "%s", texts[r][k]);
            tx += columnWidths[k] + kMargin;
        }
    }

    if (title[0] != '\0') {
        int n = sjis::countCharacters(title);
        // The title box is 16 pixels per character plus 40 wide and sits directly above the list
        // window.
        drawWindow(bx, by - 36, 16 * n + 40, 36);
        KitDrawTextFormat(bx + 20, by - 26, textColour, "%s", title);
    }

    // blink counts 0 to 50, one step per draw, and the arrows show for 25 of those 51 draws, so
    // they flash at the rate draw is called.
    if (blink < 25) {
        const int white = KitMakeColor(255, 255, 255);
        int ax = bx + w / 2;
        // The arrows mark rows hidden below or above the visible ones.
        if (top < itemCount - visibleRows)
            KitDrawTriangle(ax, by + h, ax - 16, by + h - 16, ax + 16, by + h - 16, white, 1);
        if (top > 0) KitDrawTriangle(ax, by, ax - 16, by + 16, ax + 16, by + 16, white, 1);
    }
    blink += 1;
    if (blink > 50) blink = 0;
}
