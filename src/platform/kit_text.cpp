// Text: Shift-JIS texts drawn in a 16-pixel fixed-pitch font, one-byte
// characters 8 pixels wide and two-byte characters 16.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

#include "platform/kit.h"
#include "platform/kit_sjis.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

constexpr int kFontSize = 16;
constexpr int kLineHeight = 16;
constexpr std::size_t kFormatBuffer = 1024;
constexpr std::size_t kCachedLines = 256;

// Where Debian's fonts-unifont puts its fonts; TORMELIN_FONT, when set,
// names the one font to use instead.
const char* const kFontSearchList[] = {
    "/usr/share/fonts/opentype/unifont/unifont_jp.otf",
    "/usr/share/fonts/opentype/unifont/unifont.otf",
    "/usr/share/fonts/truetype/unifont/unifont.ttf",
};

// A glyph's pixels as a mask, `width` x `height`.
struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;
};

// A text drawn once in white; its colour comes from the colour modulation.
struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    std::list<std::string>::iterator age;
};

struct TextState {
    TTF_Font* font = nullptr;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<std::string, Line> lines;
    std::list<std::string> recent;  // most recently drawn first
};

TextState text;

const Glyph& glyphOf(uint32_t codePoint) {
    auto found = text.glyphs.find(codePoint);
    if (found != text.glyphs.end()) return found->second;
    Glyph glyph;
    if (codePoint >= 0x20 && codePoint != 0x7F) {
        // A character the font lacks shows as the replacement character.
        uint32_t drawn = TTF_GlyphIsProvided32(text.font, codePoint) ? codePoint : 0xFFFD;
        SDL_Surface* rendered = TTF_RenderGlyph32_Solid(text.font, drawn, SDL_Color{255, 255, 255, 255});
        if (rendered && rendered->format->BytesPerPixel == 1) {
            glyph.width = rendered->w;
            glyph.height = rendered->h;
            glyph.mask.resize(static_cast<std::size_t>(glyph.width * glyph.height));
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    glyph.mask[static_cast<std::size_t>(y * glyph.width + x)] =
                        static_cast<const uint8_t*>(rendered->pixels)[y * rendered->pitch + x] != 0;
        }
        if (rendered) SDL_FreeSurface(rendered);
    }
    return text.glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

// Draws a text in white on a transparent surface, each character in its
// cell of the fixed pitch.
SDL_Texture* makeLine(const char* s, int width) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, kLineHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    int left = 0;
    for (int n = sjisCharLength(s); n > 0; s += n, n = sjisCharLength(s)) {
        int cell = n == 2 ? 16 : 8;
        const Glyph& glyph = glyphOf(sjisCodePoint(s, n));
        for (int y = 0; y < std::min(glyph.height, kLineHeight); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < std::min(glyph.width, cell); ++x)
                if (glyph.mask[static_cast<std::size_t>(y * glyph.width + x)]) row[left + x] = 0xFFFFFFFF;
        }
        left += cell;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(state().renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// The cached drawing of a text, made when it is not cached; the least
// recently drawn text leaves the cache when it is full.
const Line* lineOf(const char* s) {
    auto found = text.lines.find(s);
    if (found != text.lines.end()) {
        text.recent.splice(text.recent.begin(), text.recent, found->second.age);
        return &found->second;
    }
    int width = KitGetTextWidth(s);
    if (width == 0) return nullptr;
    SDL_Texture* texture = makeLine(s, width);
    if (!texture) return nullptr;
    if (text.lines.size() >= kCachedLines) {
        auto oldest = text.lines.find(text.recent.back());
        SDL_DestroyTexture(oldest->second.texture);
        text.lines.erase(oldest);
        text.recent.pop_back();
    }
    text.recent.emplace_front(s);
    return &text.lines.emplace(s, Line{texture, width, text.recent.begin()}).first->second;
}

int widthOf(const char* s) {
    int width = 0;
    for (int n = sjisCharLength(s); n > 0; s += n, n = sjisCharLength(s)) width += n == 2 ? 16 : 8;
    return width;
}

}  // namespace

void initText() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "Tormelin: cannot start the font renderer (%s); texts are not drawn.\n", TTF_GetError());
        return;
    }
    const char* chosen = std::getenv("TORMELIN_FONT");
    if (chosen && *chosen) {
        text.font = TTF_OpenFont(chosen, kFontSize);
    } else {
        for (const char* path : kFontSearchList)
            if ((text.font = TTF_OpenFont(path, kFontSize))) break;
    }
    static bool warned = false;  // once per run, not once per start of the kit
    if (!text.font && !warned) {
        warned = true;
        std::fprintf(stderr,
                     "Tormelin: warning: no font found (%s); texts are not drawn. "
                     "Install Debian's fonts-unifont.\n",
                     chosen && *chosen ? chosen : kFontSearchList[0]);
    }
    if (text.font) TTF_SetFontHinting(text.font, TTF_HINTING_MONO);
}

void endText() {
    for (auto& entry : text.lines) SDL_DestroyTexture(entry.second.texture);
    text.lines.clear();
    text.recent.clear();
    text.glyphs.clear();
    if (text.font) TTF_CloseFont(text.font);
    text.font = nullptr;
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
    if (!format || !kit::detail::text.font || !kit::detail::state().renderer) return;
    char buffer[kit::detail::kFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const kit::detail::Line* line = kit::detail::lineOf(buffer);
    if (!line) return;
    SDL_Rect target{x, y, line->width, kit::detail::kLineHeight};
    kit::detail::drawTexture(line->texture, true, static_cast<uint32_t>(colour), nullptr, target);
}
