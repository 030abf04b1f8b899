// Text: Shift-JIS texts decoded as code page 932 and drawn at a fixed
// pitch, every one-byte character in an 8-pixel cell and every two-byte
// character in a 16-pixel cell, 16 pixels high, without smoothing.
//
// The fonts are bitmap fonts made for such cells: efont's 16-pixel Unicode
// fonts, "b16" for the one-byte characters (ASCII and half-width katakana)
// and "f16", whose symbols, Greek and Cyrillic letters are full width, for
// the two-byte characters. Unifont fills in the few kanji that f16 lacks.
// Each glyph is rendered once into a bit mask and kept.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/sjis.h"

namespace kit::detail {
namespace {

constexpr int kFontSize = 16;
constexpr int kLineHeight = 16;
constexpr int kNarrowCell = 8;
constexpr int kWideCell = 16;
constexpr std::size_t kFormatBuffer = 1024;

// Where Debian's xfonts-efont-unicode and fonts-unifont put their fonts.
// TORMELIN_FONT, when set, names the one font to use instead.
const char* const kNarrowFonts[] = {"/usr/share/fonts/X11/misc/b16.pcf.gz"};
const char* const kWideFonts[] = {"/usr/share/fonts/X11/misc/f16.pcf.gz"};
const char* const kFallbackFonts[] = {
    "/usr/share/fonts/opentype/unifont/unifont_jp.otf",
    "/usr/share/fonts/opentype/unifont/unifont.otf",
    "/usr/share/fonts/truetype/unifont/unifont.ttf",
};

// A glyph in its cell: bit (15 - x) of rows[y] is set where it is inked.
// `surface` (white ink on transparent pixels) is made when the glyph is
// first drawn with blending.
struct Glyph {
    uint16_t rows[kLineHeight] = {};
    SDL_Surface* surface = nullptr;
};

struct TextState {
    TTF_Font* narrow = nullptr;    // one-byte characters
    TTF_Font* wide = nullptr;      // two-byte characters
    TTF_Font* fallback = nullptr;  // characters the others lack
    std::unordered_map<uint32_t, Glyph> glyphs;  // by code point and cell
};

TextState text;

TTF_Font* openFirst(const char* const* paths, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (TTF_Font* font = TTF_OpenFont(paths[i], kFontSize)) return font;
    return nullptr;
}

bool anyFont() { return text.narrow || text.wide || text.fallback; }

// Renders `codePoint` from the first of `fonts` that has it into the cell,
// centred when the glyph is narrower than the cell; false when none has it.
bool renderGlyph(uint32_t codePoint, int cell, std::initializer_list<TTF_Font*> fonts, Glyph& glyph) {
    for (TTF_Font* font : fonts) {
        if (!font || !TTF_GlyphIsProvided32(font, codePoint)) continue;
        SDL_Surface* rendered = TTF_RenderGlyph32_Solid(font, codePoint, SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        if (rendered->format->BytesPerPixel == 1) {
            const int left = rendered->w < cell ? (cell - rendered->w) / 2 : 0;
            const int width = std::min(rendered->w, cell - left);
            for (int y = 0; y < std::min(rendered->h, kLineHeight); ++y) {
                const auto* source = static_cast<const uint8_t*>(rendered->pixels) + y * rendered->pitch;
                for (int x = 0; x < width; ++x)
                    if (source[x] != 0) glyph.rows[y] |= static_cast<uint16_t>(0x8000u >> (left + x));
            }
        }
        SDL_FreeSurface(rendered);
        return true;
    }
    return false;
}

Glyph& glyphOf(uint32_t codePoint, int cell) {
    const uint32_t key = codePoint | (cell == kWideCell ? 0x80000000u : 0);
    auto found = text.glyphs.find(key);
    if (found != text.glyphs.end()) return found->second;
    Glyph glyph;
    // Control characters take their cell and show nothing.
    if (codePoint >= 0x20 && codePoint != 0x7F) {
        bool drawn = codePoint != sjis::kReplacement &&
                     (cell == kWideCell ? renderGlyph(codePoint, cell, {text.wide, text.fallback, text.narrow}, glyph)
                                        : renderGlyph(codePoint, cell, {text.narrow, text.fallback}, glyph));
        // What no font has, and what does not decode, shows the one-byte
        // font's replacement glyph.
        if (!drawn) renderGlyph(sjis::kReplacement, cell, {text.narrow, text.fallback, text.wide}, glyph);
    }
    return text.glyphs.emplace(key, glyph).first->second;
}

// The glyph as white ink on a transparent ARGB8888 surface.
SDL_Surface* glyphSurface(Glyph& glyph) {
    if (glyph.surface) return glyph.surface;
    glyph.surface = SDL_CreateRGBSurfaceWithFormat(0, kWideCell, kLineHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!glyph.surface) return nullptr;
    for (int y = 0; y < kLineHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(glyph.surface->pixels) + y * glyph.surface->pitch);
        for (int x = 0; x < kWideCell; ++x) row[x] = glyph.rows[y] & (0x8000u >> x) ? 0xFFFFFFFFu : 0;
    }
    return glyph.surface;
}

// Draws a glyph's cell with its top-left at (x, y): opaque ink in the
// drawing colour, or blended like any picture when blending is on.
void drawGlyph(Glyph& glyph, int cell, int x, int y, const SDL_Color& colour) {
    SDL_Surface* screen = state().backBuffer;
    if (x >= kScreenWidth || y >= kScreenHeight || x + cell <= 0 || y + kLineHeight <= 0) return;
    if (colour.a != 255) {
        SDL_Surface* source = glyphSurface(glyph);
        if (!source) return;
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, colour.r, colour.g, colour.b);
        SDL_SetSurfaceAlphaMod(source, colour.a);
        SDL_Rect part{0, 0, cell, kLineHeight};
        SDL_Rect target{x, y, cell, kLineHeight};
        SDL_BlitSurface(source, &part, screen, &target);
        return;
    }
    const uint32_t ink = 0xFF000000u | (static_cast<uint32_t>(colour.r) << 16) | (colour.g << 8) | colour.b;
    const int x0 = std::max(0, -x), x1 = std::min(cell, kScreenWidth - x);
    const int y0 = std::max(0, -y), y1 = std::min(kLineHeight, kScreenHeight - y);
    for (int gy = y0; gy < y1; ++gy) {
        const uint16_t bits = glyph.rows[gy];
        if (bits == 0) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + (y + gy) * screen->pitch) + x;
        for (int gx = x0; gx < x1; ++gx)
            if (bits & (0x8000u >> gx)) row[gx] = ink;
    }
}

int widthOf(const char* s) {
    int width = 0;
    for (sjis::Cp932Char c = sjis::decodeCp932(s); c.length > 0; s += c.length, c = sjis::decodeCp932(s))
        width += c.length == 2 ? kWideCell : kNarrowCell;
    return width;
}

void drawText(int x, int y, int colour, const char* s) {
    flushDrawing();
    const SDL_Color c = drawColour(colour);
    for (sjis::Cp932Char ch = sjis::decodeCp932(s); ch.length > 0; s += ch.length, ch = sjis::decodeCp932(s)) {
        const int cell = ch.length == 2 ? kWideCell : kNarrowCell;
        drawGlyph(glyphOf(ch.codePoint, cell), cell, x, y, c);
        if (x >= kScreenWidth - cell) break;  // the rest lies right of the screen
        x += cell;
    }
}

}  // namespace

void initText() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "Tormelin: cannot start the font renderer (%s); texts are not drawn.\n", TTF_GetError());
        return;
    }
    const char* chosen = std::getenv("TORMELIN_FONT");
    if (chosen && *chosen) {
        text.narrow = TTF_OpenFont(chosen, kFontSize);
    } else {
        text.narrow = openFirst(kNarrowFonts, std::size(kNarrowFonts));
        text.wide = openFirst(kWideFonts, std::size(kWideFonts));
        text.fallback = openFirst(kFallbackFonts, std::size(kFallbackFonts));
    }
    static bool warned = false;  // once per run, not once per start of the kit
    if (!anyFont() && !warned) {
        warned = true;
        std::fprintf(stderr,
                     "Tormelin: warning: no font found (%s); texts are not drawn. "
                     "Install Debian's xfonts-efont-unicode.\n",
                     chosen && *chosen ? chosen : kNarrowFonts[0]);
    }
    for (TTF_Font* font : {text.narrow, text.wide, text.fallback})
        if (font) TTF_SetFontHinting(font, TTF_HINTING_MONO);
}

void endText() {
    for (auto& entry : text.glyphs)
        if (entry.second.surface) SDL_FreeSurface(entry.second.surface);
    text.glyphs.clear();
    for (TTF_Font** font : {&text.narrow, &text.wide, &text.fallback}) {
        if (*font) TTF_CloseFont(*font);
        *font = nullptr;
    }
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace kit::detail

int KitGetTextWidth(const char* text) { return text ? kit::detail::widthOf(text) : 0; }

int KitGetTextWidthFormat(const char* format, ...) {
    if (!format) return 0;
    char buffer[kit::detail::kFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return kit::detail::widthOf(buffer);
}

void KitDrawTextFormat(int x, int y, int colour, const char* format, ...) {
    if (!format || !kit::detail::anyFont() || !kit::detail::state().backBuffer) return;
    char buffer[kit::detail::kFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    kit::detail::drawText(x, y, colour, buffer);
}
