/*
 * Encodes the variables block in two halves: every value as a 4-byte int first, then every name at
 * a fixed stride starting at kNames. Both loops fill the two halves together, one slot at a time.
 */
#include "field/save_file.h"

#include <cstring>

#include "robots/byte_io.h"

namespace savefile {

namespace {
constexpr std::size_t kNames = ScriptVariables::kCount * 4;
}

void writeBytes(const ScriptVariables& variables, uint8_t* out) {
    for (int i = 0; i < ScriptVariables::kCount; ++i) {
        byteio::putInt32(out + 4 * i, variables.value[i]);
        byteio::putText(out + kNames + i * ScriptVariables::kNameSize, variables.name[i]);
    }
}

void readBytes(ScriptVariables& variables, const uint8_t* in) {
    for (int i = 0; i < ScriptVariables::kCount; ++i) {
        variables.value[i] = byteio::getInt32(in + 4 * i);
        byteio::getText(variables.name[i], in + kNames + i * ScriptVariables::kNameSize);
    }
}

}  // namespace savefile
