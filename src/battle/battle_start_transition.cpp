/*
 * Plays the battle intro as a state machine that advances one step per update call, once per
 * frame: state 0 plays the start sound, state 1 flashes white, and state 2 closes black stripes
 * and then sets done. init begins at state 1, so no sound plays; restart begins at state 0.
 */
#include "battle/battle_start_transition.h"

#include "app/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kStripeCount = 24;
constexpr int kStripeHeight = 20;
constexpr int kStripeStep = 24;     // pixels the stripes grow per frame
constexpr int kClosedLength = 680;  // stripe length at which the intro goes on

}  // namespace

void BattleStartTransition::init() {
    done = 0;
    state = 1;
    counter = 0;
    tick = 0;
}

void BattleStartTransition::restart() {
    done = 0;
    state = 0;
    counter = 0;
    tick = 0;
}

void BattleStartTransition::update() {
    switch (state) {
        case 0:
            playSoundEffect("bstart");
            state = 1;
            break;
        case 1:
            // Flashes of four frames each: even counts white, odd the field.
            if (++tick == 4) {
                tick = 0;
                ++counter;
            }
            if (counter == 5) {
                state = 2;
                counter = 0;
                tick = 0;
            }
            if (counter % 2 == 0) KitDrawBox(0, 0, 640, 480, KitMakeColor(255, 255, 255), 1);
            break;
        case 2: {
            counter += kStripeStep;
            // The counter reaches 696 on the 29th stripe frame, so after restart done is set after
            // 1 + 20 + 29 = 50 updates, and that last frame still draws.
            if (counter >= kClosedLength) done = 1;
            int black = KitMakeColor(0, 0, 0);
            for (int i = 0; i < kStripeCount; ++i) {
                int top = kStripeHeight * i;
                // Even rows grow from the left edge and odd rows from the right, so the stripes
                // interleave.
                if (i % 2 == 0)
                    KitDrawBox(0, top, counter, top + kStripeHeight, black, 1);
                else
                    KitDrawBox(640, top, 640 - counter, top + kStripeHeight, black, 1);
            }
            break;
        }
        default:
            break;
    }
}
