// The eight save slots as the title screen and the save screen list them:
// slot i is the file "save%d.sv", and its row shows the field name that the
// file's first 64 bytes hold.
#pragma once

namespace savefile {

constexpr int kSlotCount = 8;

// "save%d.sv" with the slot number.
void slotFileName(char (&name)[64], int slot);
// "NO.%d  %s" with the slot number and the field name of its file (up to
// its NUL, at most 64 bytes of a short or unterminated one), cut to 63 bytes
// on a character boundary. False, and the row untouched, when the file
// does not open.
bool slotRow(char (&row)[64], int slot);

}  // namespace savefile
