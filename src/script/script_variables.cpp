/*
 * Holds a fixed table of 300 name/value slots, where a slot is free while its name is empty.
 * declare claims the first free slot after find rules out duplicates. get, set, add and multiply
 * all look up the slot with find first, so an undeclared name leaves every value untouched.
 */
#include "script/script_variables.h"

#include <cstdint>
#include <cstring>

#include "app/sjis.h"

namespace {

// Two's-complement wrap-around without signed overflow.
int wrap(std::uint32_t v) { return static_cast<int>(v); }

}  // namespace

void ScriptVariables::clear() {
    std::memset(value, 0, sizeof value);
    std::memset(name, 0, sizeof name);
}

int ScriptVariables::declare(const char* text) {
    if (text[0] == '\0' || find(text) != -1) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (name[i][0] == '\0') {
            sjis::copy(name[i], text);
            return i;
        }
    }
    return -1;
}

int ScriptVariables::find(const char* text) const {
    if (text[0] == '\0') return -1;
    for (int i = 0; i < kCount; ++i) {
        // strncmp compares at most 64 bytes, and the length test rejects texts of 64 bytes or
        // more, which could otherwise match a stored name on their first 64 bytes.
        if (std::strncmp(name[i], text, kNameSize) == 0 && std::strlen(text) < kNameSize) return i;
    }
    return -1;
}

int ScriptVariables::get(const char* text) const {
    if (text[0] == '\0') return 0;
    const int i = find(text);
    // An undeclared name and a variable holding -1 both return -1.
    return i < 0 ? -1 : value[i];
}

int ScriptVariables::set(const char* text, int v) {
    const int i = find(text);
    if (i >= 0) value[i] = v;
    return i;
}

int ScriptVariables::add(const char* text, int v) {
    const int i = find(text);
    // The sum is formed in unsigned arithmetic, so 2147483647 plus 1 comes back as -2147483648.
    if (i >= 0) value[i] = wrap(static_cast<std::uint32_t>(value[i]) + static_cast<std::uint32_t>(v));
    return i;
}

int ScriptVariables::multiply(const char* text, int v) {
    const int i = find(text);
    if (i >= 0) value[i] = wrap(static_cast<std::uint32_t>(value[i]) * static_cast<std::uint32_t>(v));
    return i;
}
