// The game's multimedia kit: window, back buffer drawing, images, text,
// input, timing, random numbers, sound effects and music.
//
// The game calls only these operations; everything behind them lives in
// src/platform/. Two backends share the drawing code: an SDL2 window, and a
// headless run (see kit_headless.h) for tests and tools.
//
// Conventions:
//  - Texts are Shift-JIS (code page 932) bytes, as the game keeps them.
//  - Colours are values made by KitMakeColor.
//  - Image and sound handles are positive ints, never reused; 0, -1 and
//    stale handles draw, play and delete nothing.
//  - Rectangles exclude their right and bottom edges.
#pragma once

#include <cstdint>

// Set before KitInit.
void KitSetWindowCaption(const char* caption);
void ChangeWindowMode(int windowed);
void KitSetLogOutput(int enabled);
void KitAllowSecondInstance(int allowed);
void KitSetScreenMode(int width, int height, int bits, int refreshRate);

// Starts the window (or the headless screen), drawing, input and sound.
// Returns 0, or -1 when the kit cannot be started.
int KitInit();
// Shuts the kit down and closes the window. Safe to call more than once.
void KitEnd();

// Handles pending window events. Returns 0 while the program goes on and
// non-zero once the window has been closed. While the window has lost the
// focus it does not return until the focus comes back (or the window closes).
int KitProcessMessages();

// -2 selects the back buffer, the only target.
void KitSetDrawTarget(int target);
// The colour key of every image loaded afterwards.
void KitSetTransparentColor(int red, int green, int blue);

void KitClearScreen();
// Shows the back buffer.
void KitFlipScreen();

// Millisecond counter, 32 bits, wrapping.
uint32_t KitGetMillis(int unused = 0);
// Gives up the processor for about the given milliseconds (0: just yield).
// The headless clock advances by max(ms, 1) instead of waiting.
void KitDelay(int ms);

// Uniform integer 0..n inclusive (0 when n <= 0).
int KitRandom(int n);

// Keyboard scan codes (the classic PC set) that the game asks for.
enum : int {
    KIT_KEY_ESCAPE = 0x01,
    KIT_KEY_LSHIFT = 0x2A,
    KIT_KEY_F1 = 0x3B,
    KIT_KEY_F2 = 0x3C,
    KIT_KEY_F3 = 0x3D,
};
// Non-zero while the key of the scan code is held.
int KitIsKeyDown(int scanCode);

// Bits of joypad 1 and the keyboard together (0x1001 selects both).
enum : int {
    KIT_PAD_DOWN = 0x1,
    KIT_PAD_LEFT = 0x2,
    KIT_PAD_RIGHT = 0x4,
    KIT_PAD_UP = 0x8,
    KIT_PAD_BUTTON1 = 0x10,
    KIT_PAD_BUTTON2 = 0x20,
    KIT_PAD_BUTTON3 = 0x80,
};
int KitGetPadState(int which);

int KitMakeColor(int red, int green, int blue);

// Image handle or -1. Pictures are BMP, PNG or JPEG, recognised by their
// content; one larger than 16,384 pixels a side or 4096 x 4096 pixels
// fails, and so does one that would pass the 512 MB that all pictures held
// at once may take (with the copies kept for drawing them; see
// kit_picture_budget.h). So does a file over 80 MB, and a JPEG of more
// than 64 scans or of more scans than 16 over 4096 x 4096 pixels (scans
// times pixels; see kit_picture_file.h). The same unchanged file loaded
// again with the same colour key (or cut into the same cells) is not
// decoded again, whether it loaded or failed: every handle loaded from it
// shares its pixels. Deleting a picture gives its share back; its pixels
// stay for loading the file again as long as no load needs their room.
int KitLoadImage(const char* file);
// Cuts a picture row by row into `count` cells of cellWidth x cellHeight,
// `across` per row and `down` rows, and stores one handle per cell (-1 for
// every cell when the file cannot be loaded, or when the cells, each a
// picture of its own, would pass the budget). Returns 0, or -1 on failure.
int KitLoadImageTiles(const char* file, int count, int across, int down,
                      int cellWidth, int cellHeight, int* handles);
void KitDeleteImage(int handle, int unused = 0);
// Width and height of an image (0, 0 for an invalid handle).
void KitGetImageSize(int handle, int* width, int* height);

// Draws an image unscaled with its top-left at (x, y); with the colour key
// when `transparent` is non-zero.
void KitDrawImage(int x, int y, int handle, int transparent);
// Draws an image scaled into (x1, y1)..(x2, y2), right and bottom excluded;
// mirrored horizontally when x2 < x1 and vertically when y2 < y1.
void KitDrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// Draws the w x h part of an image starting at (srcX, srcY), unscaled.
void KitDrawImagePart(int x, int y, int srcX, int srcY, int w, int h, int handle,
                      int transparent, int mirrored);

// A box from (x1, y1) to (x2, y2), right and bottom edges excluded; the
// corners may come in either order. filled 0 draws the outline only.
void KitDrawBox(int x1, int y1, int x2, int y2, int colour, int filled);
// A one-pixel line without its end point.
void KitDrawLine(int x1, int y1, int x2, int y2, int colour);
void KitDrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int filled);

// Formatted Shift-JIS text in the default font (16 px high, fixed pitch:
// 8 px per one-byte and 16 px per two-byte character), top-left at (x, y).
void KitDrawTextFormat(int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int KitGetTextWidth(const char* text);
int KitGetTextWidthFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// mode 0: opaque drawing; mode 1: alpha blending with value 0..255 (clamped).
// Applies to all later drawing.
void KitSetBlendMode(int mode, int value);
// Later drawing is multiplied by r/255, g/255, b/255.
void KitSetDrawBrightness(int red, int green, int blue);

// Sound handle or -1 (WAV or Ogg Vorbis, recognised by content; the lengths
// a WAV header claims count only as far as the file holds bytes). A file
// larger than 64 MB fails, and so does a sound of more than 32 MB of the
// device's samples or one that would pass the 128 MB all sounds held share
// (see kit_sound_decode.h). Handles loaded from the same unchanged file
// share its samples, which are decoded once.
int KitLoadSound(const char* file);
void KitDeleteSound(int handle, int unused = 0);
// type 0 returns when the sound has ended (pumping window events meanwhile);
// type 1 plays in the background; restart 1 starts from the beginning.
void KitPlaySound(int handle, int type, int restart);
// Stops the music, then plays the file once (type 1) or looped (type 3).
void KitPlayMusic(const char* file, int type);
void KitStopMusic();

// Opens a data file of the game. Names come from Windows data: a backslash
// is a folder separator, and when the exact name does not exist a
// case-insensitive match in the same folder is taken. Only a regular file
// is a data file: a folder, FIFO or device of that name is not opened, and
// as that is asked of the opened file, one swapped in after the name was
// found is refused at once instead of blocking. A mode
// that writes fails, as the original's write would, on a read-only file
// and for a new file in a read-only folder (read-only: without the owner's
// write permission, which holds even for root). Returns nullptr when the
// file cannot be opened.
#include <cstddef>
#include <cstdio>
FILE* KitOpenFile(const char* name, const char* mode);

// Replaces a data file with `size` bytes: they are written to a temporary
// file made anew beside it (under a name not yet taken, never through a
// link), flushed to disk, then renamed over the old file, so a failed or
// interrupted write leaves the old file as it was; the new file keeps the
// old one's permissions. A link in the file's place is replaced by the
// file: what it pointed at is never written. Fails where KitOpenFile could
// not write the file, and in a read-only folder. Returns 0, or -1 when the
// file could not be written.
int KitWriteFileReplacing(const char* name, const void* data, std::size_t size);
