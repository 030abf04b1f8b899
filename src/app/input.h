// Input by button name: seven hold counters sampled once per frame from the
// kit's combined pad-and-keyboard bits.
#pragma once

void resetInput();
// Advances the hold counters; called once per frame before the update.
void pollInput();
// The hold counter of "Up", "Down", "Left", "Right", "Button1", "Button2" or
// "Button3": 1 in the frame the button went down, above 0 while held.
// Any other name gives 0.
int getButton(const char* name);
