// Small integer helpers shared by the robot records: the game's clamp rule and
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

constexpr int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

constexpr int saturatingNegate(int a) { return a == INT_MIN ? INT_MAX : -a; }

}  // namespace intmath
