// The window, the back buffer and its software renderer, clearing and
// showing the screen, and the window's events.
#include <cstring>

#include "platform/kit.h"
#include "platform/sjis.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// True when the renderer draws through OpenGL on a software rasterizer
// (Mesa's llvmpipe, softpipe or swrast, as on a machine without a GPU).
bool drawsThroughSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, software)) return true;
    return false;
}

}  // namespace

bool initVideo() {
    auto& kit = state();
    if (kit.headless.enabled) {
        // No window and no video driver: only the software renderer.
        if (SDL_Init(0) != 0) return false;
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Cannot start the video: %s", SDL_GetError());
            return false;
        }
        Uint32 flags = kit.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
        kit.window = SDL_CreateWindow(sjis::toUtf8(kit.caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      kScreenWidth, kScreenHeight, flags);
        if (!kit.window) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Cannot open the window: %s", SDL_GetError());
            return false;
        }
        // No vsync: the game paces its own frames, so the speed keys work.
        // OpenGL on a software rasterizer costs several times what SDL's
        // own software renderer costs for the one copy of the screen a frame
        // needs; a renderer asked for by SDL_RENDER_DRIVER is kept.
        const char* chosenDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool driverChosen = chosenDriver && *chosenDriver;
        kit.windowRenderer = SDL_CreateRenderer(kit.window, -1, 0);
        if (kit.windowRenderer && !driverChosen && drawsThroughSoftwareOpenGl(kit.windowRenderer)) {
            SDL_DestroyRenderer(kit.windowRenderer);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            kit.windowRenderer = SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!kit.windowRenderer) kit.windowRenderer = SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_SOFTWARE);
        if (!kit.windowRenderer) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Cannot draw to the window: %s", SDL_GetError());
            return false;
        }
        SDL_RenderSetLogicalSize(kit.windowRenderer, kScreenWidth, kScreenHeight);
        kit.screenTexture = SDL_CreateTexture(kit.windowRenderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
        if (!kit.screenTexture) return false;
        SDL_SetTextureScaleMode(kit.screenTexture, SDL_ScaleModeNearest);
    }
    kit.backBuffer = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!kit.backBuffer) return false;
    kit.renderer = SDL_CreateSoftwareRenderer(kit.backBuffer);
    if (!kit.renderer) return false;
    fillBox(SDL_Rect{0, 0, kScreenWidth, kScreenHeight}, 0xFF000000u);
    return true;
}

void endVideo() {
    auto& kit = state();
    if (kit.renderer) SDL_DestroyRenderer(kit.renderer);
    if (kit.backBuffer) SDL_FreeSurface(kit.backBuffer);
    if (kit.screenTexture) SDL_DestroyTexture(kit.screenTexture);
    if (kit.windowRenderer) SDL_DestroyRenderer(kit.windowRenderer);
    if (kit.window) SDL_DestroyWindow(kit.window);
    kit.renderer = nullptr;
    kit.backBuffer = nullptr;
    kit.clearPending = false;
    kit.screenTexture = nullptr;
    kit.windowRenderer = nullptr;
    kit.window = nullptr;
}

void flushDrawing() {
    auto& kit = state();
    if (!kit.clearPending) return;
    kit.clearPending = false;
    fillBox(SDL_Rect{0, 0, kScreenWidth, kScreenHeight}, 0xFF000000u);
}

void handleEvent(const SDL_Event& event) {
    auto& kit = state();
    switch (event.type) {
    case SDL_QUIT:
        kit.closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) kit.closed = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) kit.focused = false;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) kit.focused = true;
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        handleControllerEvent(event);
        break;
    default:
        break;
    }
}

bool pumpEvents() {
    auto& kit = state();
    if (kit.headless.enabled) return kit.closed || kit.headless.closeRequested;
    if (!kit.running) return kit.closed;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    return kit.closed;
}

}  // namespace kit::detail

using kit::detail::state;

int KitProcessMessages() {
    auto& kit = state();
    if (kit::detail::pumpEvents()) return -1;
    if (kit.headless.enabled || !kit.running) return 0;
    // An inactive window pauses the whole game until it is active again.
    while (!kit.focused && !kit.closed) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100)) kit::detail::handleEvent(event);
    }
    return kit.closed ? -1 : 0;
}

// The back buffer is the only target.
void KitSetDrawTarget(int) {}

// The clear is carried out by the next drawing, unless that drawing covers
// the whole screen anyway.
void KitClearScreen() {
    auto& kit = state();
    if (kit.backBuffer) kit.clearPending = true;
}

void KitFlipScreen() {
    auto& kit = state();
    if (kit.headless.enabled) ++kit.headless.flips;
    if (kit.audioOpen) kit::detail::pollMusic();
    if (!kit.running || !kit.windowRenderer) return;
    kit::detail::flushDrawing();
    SDL_UpdateTexture(kit.screenTexture, nullptr, kit.backBuffer->pixels, kit.backBuffer->pitch);
    SDL_SetRenderDrawColor(kit.windowRenderer, 0, 0, 0, 255);
    SDL_RenderClear(kit.windowRenderer);
    SDL_RenderCopy(kit.windowRenderer, kit.screenTexture, nullptr, nullptr);
    SDL_RenderPresent(kit.windowRenderer);
}
