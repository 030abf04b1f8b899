// Small integer helpers shared by the whole game: the game's clamp rule and
// sums that stop at the int range instead of overflowing (values come from
// data files, scripts and save files, so any int can reach them).
#pragma once

#include <climits>

namespace intmath {

// Below `low` gives `low`; otherwise above `high` gives `high`.
constexpr int clamp(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// A wider value brought into the int range.
constexpr int saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

constexpr int saturatingAdd(int a, int b) { return saturate(static_cast<long long>(a) + b); }

constexpr int saturatingNegate(int a) { return a == INT_MIN ? INT_MAX : -a; }

// Sums that wrap around the int range as 32-bit machine sums do, computed
// without overflow; moves made by these are undone exactly by their negation.
constexpr int wrappingAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
constexpr int wrappingNegate(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }

// A real truncated toward zero and held inside the int range (values come
// from data files and can be anything); NaN gives 0.
constexpr int truncated(double value) {
    if (value != value) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Reads a text as a decimal integer the way "%d" and atoi read one: leading
// blanks skipped, an optional sign, digits up to the first other character;
// 0 without digits. Saturates to the int range instead of overflowing.
constexpr int parseLeadingInt(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    return saturate(negative ? -value : value);
}

}  // namespace intmath
