/*
 * Keeps the game's sounds: a table of four named effects filled by loadSoundEffects and searched
 * by name, 100 numbered event slots, and BgmPlayer, which stores one music file name and passes it
 * to the kit's music calls. Effects give handle 0 until loadSoundEffects has run, and slots should
 * be reset to -1 before the first load, since loadSoundSlot frees whatever a slot holds.
 * BgmPlayer::request only stores the name unless asked to restart; play and stop act on the kit's
 * music channel directly.
 */
#include "app/sound.h"

#include <cstring>

#include "app/sjis.h"
#include "platform/kit.h"

namespace {

struct SoundEffect {
    const char* name;
    const char* file;
    int handle;
};

SoundEffect soundEffects[] = {
    {"carsol", "carsol.wav", 0},
    {"kettei", "kettei.wav", 0},
    {"bstart", "bstart.wav", 0},
    {"cancel", "cancel.wav", 0},
};

int soundSlots[kSoundSlotCount];

}  // namespace

void loadSoundEffects() {
    for (SoundEffect& effect : soundEffects) effect.handle = 0;
    for (SoundEffect& effect : soundEffects) effect.handle = KitLoadSound(effect.file);
}

int getSoundEffect(const char* name) {
    for (const SoundEffect& effect : soundEffects) {
        if (std::strcmp(name, effect.name) == 0) return effect.handle;
    }
    return 0;
}

void playSoundEffect(const char* name) { KitPlaySound(getSoundEffect(name), 1, 1); }

void resetSoundSlots() {
    for (int& slot : soundSlots) slot = -1;
}

void freeSoundSlots() {
    for (int slot : soundSlots) KitDeleteSound(slot, 0);
}

void loadSoundSlot(const char* file, int slot) {
    if (slot < 0) slot = 0;
    if (slot >= kSoundSlotCount) return;
    // The slot's previous sound is freed before its handle is overwritten, so reloading a slot
    // doesn't keep the old sound loaded.
    KitDeleteSound(soundSlots[slot], 0);
    soundSlots[slot] = KitLoadSound(file);
}

int getSoundSlot(int slot) {
    if (slot < 0 || slot >= kSoundSlotCount) return -1;
    return soundSlots[slot];
}

void BgmPlayer::init() {
    std::memset(file, 0, sizeof file);
    once = 0;
}

void BgmPlayer::request(const char* newFile, const char* mode, bool restart) {
    // Compare the name as it would be stored, so that a long name asked for
    // again with "c" counts as the same file.
    char stored[sizeof file];
    sjis::copy(stored, newFile);
    // With "c", asking again for the stored name is a no-op, so the music already playing goes on
    // without a restart.
    bool take = std::strcmp(mode, "r") == 0 || (std::strcmp(mode, "c") == 0 && std::strcmp(stored, file) != 0);
    if (!take) return;
    std::memcpy(file, stored, sizeof file);
    if (restart) {
        KitStopMusic();
        play();
    }
}

void BgmPlayer::setOnce(int value) { once = value; }

void BgmPlayer::play() { KitPlayMusic(file, once != 0 ? 1 : 3); }

void BgmPlayer::stop() { KitStopMusic(); }
