// Name resolution for the game's data files (internal to src/platform/).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

// The path on disk for a name from the game's data (only a regular file
// counts as one, and only folders on the way to it): backslashes become
// folder separators (never the second byte of a two-byte Shift-JIS
// character), the exact name is taken when it exists, otherwise each part
// of the path is matched without regard to ASCII case in its folder (also
// against the UTF-8 spelling of a Shift-JIS name). With `forWrite` a last
// part that matches nothing keeps the name as given, so it can be created.
// Returns an empty text when nothing matches.
std::string resolvePath(const char* name, bool forWrite = false);

// Reads the whole of `rw`, from its start, into `bytes`; false when it
// cannot be read or holds more than `limit` bytes. `rw` stays open.
bool readAll(SDL_RWops* rw, std::size_t limit, std::vector<uint8_t>& bytes);
// The same for the file at `path`, which is opened and closed again.
bool readFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes);

}  // namespace kit::detail
