// Keyboard and game controller, read as the pad bits and scan codes of
// kit.h; a headless run reads its key script instead.
#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// Half of the axis range (about 32767 each way): a stick counts as a direction only once pushed
// past halfway.
constexpr Sint16 kStickThreshold = 16384;

// The keys a headless run holds in the frame being built.
uint32_t headlessKeys() {
    const auto& headless = state().headless;
    uint32_t keys = headless.heldKeys;
    int frame = currentFrame();
    // Script holds add to the held keys, never replace them; a hold covers frames first to first +
    // count - 1, so first 3 with count 2 covers frames 3 and 4, and a count of 0 or less covers
    // none.
    for (const KeyHold& hold : headless.script)
        if (frame >= hold.first && frame - hold.first < hold.count) keys |= hold.keys;
    return keys;
}

// Only arrows and Z, X, A become pad bits; Escape, LShift and F1 to F3 are seen only through
// KitIsKeyDown.
int padBitsOfHeadlessKeys(uint32_t keys) {
    int bits = 0;
    if (keys & KeyDown) bits |= KIT_PAD_DOWN;
    if (keys & KeyLeft) bits |= KIT_PAD_LEFT;
    if (keys & KeyRight) bits |= KIT_PAD_RIGHT;
    if (keys & KeyUp) bits |= KIT_PAD_UP;
    if (keys & KeyZ) bits |= KIT_PAD_BUTTON1;
    if (keys & KeyX) bits |= KIT_PAD_BUTTON2;
    if (keys & KeyA) bits |= KIT_PAD_BUTTON3;
    return bits;
}

// Either the arrow keys or keypad 2, 4, 6 and 8 give the directions.
int keyboardBits() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    int bits = 0;
    if (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_KP_2]) bits |= KIT_PAD_DOWN;
    if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_KP_4]) bits |= KIT_PAD_LEFT;
    if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_KP_6]) bits |= KIT_PAD_RIGHT;
    if (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_KP_8]) bits |= KIT_PAD_UP;
    if (keys[SDL_SCANCODE_Z]) bits |= KIT_PAD_BUTTON1;
    if (keys[SDL_SCANCODE_X]) bits |= KIT_PAD_BUTTON2;
    if (keys[SDL_SCANCODE_A]) bits |= KIT_PAD_BUTTON3;
    return bits;
}

// No open controller gives 0. Either the d-pad or the left stick sets a direction; on the y axis
// negative is up.
int controllerBits() {
    SDL_GameController* pad = state().controller;
    if (!pad) return 0;
    auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    int bits = 0;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold) bits |= KIT_PAD_DOWN;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold) bits |= KIT_PAD_LEFT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold) bits |= KIT_PAD_RIGHT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold) bits |= KIT_PAD_UP;
    if (button(SDL_CONTROLLER_BUTTON_A)) bits |= KIT_PAD_BUTTON1;
    if (button(SDL_CONTROLLER_BUTTON_B)) bits |= KIT_PAD_BUTTON2;
    if (button(SDL_CONTROLLER_BUTTON_X)) bits |= KIT_PAD_BUTTON3;
    return bits;
}

// Keeps a controller already open; otherwise it tries each attached joystick that SDL maps as a
// game controller, in index order, until one opens, and stays null if none does.
void openFirstController() {
    auto& kit = state();
    if (kit.controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) && (kit.controller = SDL_GameControllerOpen(i))) return;
    }
}

struct ScanCode {
    int pc;
    SDL_Scancode sdl;
    uint32_t headless;
};

// The classic PC scan codes the game asks for.
constexpr ScanCode kScanCodes[] = {
    {KIT_KEY_ESCAPE, SDL_SCANCODE_ESCAPE, KeyEscape}, {KIT_KEY_LSHIFT, SDL_SCANCODE_LSHIFT, KeyLShift},
    {KIT_KEY_F1, SDL_SCANCODE_F1, KeyF1},             {KIT_KEY_F2, SDL_SCANCODE_F2, KeyF2},
    {KIT_KEY_F3, SDL_SCANCODE_F3, KeyF3},             {0x2C, SDL_SCANCODE_Z, KeyZ},
    {0x2D, SDL_SCANCODE_X, KeyX},                     {0x1E, SDL_SCANCODE_A, KeyA},
};

}  // namespace

// A headless run never opens the controller subsystem, so controller stays null and no controller
// events change it.
void initInput() {
    if (state().headless.enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) openFirstController();
}

void endInput() {
    auto& kit = state();
    if (kit.controller) SDL_GameControllerClose(kit.controller);
    kit.controller = nullptr;
}

// Removal only matters when it is the open controller's instance; another attached controller is
// then opened in its place.
void handleControllerEvent(const SDL_Event& event) {
    auto& kit = state();
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        openFirstController();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && kit.controller &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(kit.controller)) == event.cdevice.which) {
        SDL_GameControllerClose(kit.controller);
        kit.controller = nullptr;
        openFirstController();
    }
}

}  // namespace kit::detail

using kit::detail::state;

int KitGetPadState(int which) {
    auto& kit = state();
    // 0x1000 selects the keyboard, 0x0001 joypad 1; a key script is both.
    if (kit.headless.enabled)
        return (which & 0x1001) ? kit::detail::padBitsOfHeadlessKeys(kit::detail::headlessKeys()) : 0;
    // The headless case is answered above whether or not the kit runs; a window run gives 0 until
    // it runs.
    if (!kit.running) return 0;
    int bits = 0;
    // The bits of keyboard and joypad are ORed when both are asked for, so 0x1001 reads either
    // source.
    if (which & 0x1000) bits |= kit::detail::keyboardBits();
    if (which & 0x0001) bits |= kit::detail::controllerBits();
    return bits;
}

int KitIsKeyDown(int scanCode) {
    auto& kit = state();
    // A scan code not in the table gives 0; a headless run answers from the key script even before
    // KitInit.
    for (const auto& key : kit::detail::kScanCodes) {
        if (key.pc != scanCode) continue;
        if (kit.headless.enabled) return (kit::detail::headlessKeys() & key.headless) ? 1 : 0;
        return kit.running && SDL_GetKeyboardState(nullptr)[key.sdl] ? 1 : 0;
    }
    return 0;
}
