// Sound services: the four named interface effects, the 100 numbered event
// sound slots that scripts and map settings fill, and the music player.
#pragma once

// Loads "carsol.wav", "kettei.wav", "bstart.wav" and "cancel.wav".
void loadSoundEffects();
// Handle of "carsol", "kettei", "bstart" or "cancel"; 0 (silent) otherwise.
int getSoundEffect(const char* name);
// Plays a named effect in the background from its start.
void playSoundEffect(const char* name);

constexpr int kSoundSlotCount = 100;
// Every slot := -1 (empty).
void resetSoundSlots();
// Frees the sounds of all slots; the slots keep their values until reset.
void freeSoundSlots();
// Loads a sound into a slot, freeing the slot's old sound. A negative slot
// means slot 0; a slot above 99 loads nothing.
void loadSoundSlot(const char* file, int slot);
// The handle in a slot (-1 when empty or outside 0..99).
int getSoundSlot(int slot);

// Remembers a music file and plays it once or looped on the kit's one
// music channel.
struct BgmPlayer {
    char file[64];
    int once;

    void init();
    // Mode "r" always takes the file; "c" only when it differs from `file`.
    // A taken request with restart set stops the music and plays the file.
    void request(const char* newFile, const char* mode, bool restart);
    void setOnce(int value);
    void play();
    void stop();
};
