/*
 * Collects a number's significant digits and the place of its radix point as they arrive. value()
 * then writes them out as "0.digits" times a power and hands that text to strtod, so the number is
 * rounded only once. bounded() keeps the point and the exponent from overflowing as digits pile
 * up.
 */
#include "robots/real_digits.h"

#include <cstdlib>
#include <string>

namespace {

long long bounded(long long value, long long limit) {
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

}  // namespace

void RealDigits::addSignificant(int digit) {
    // The digit picks its character from the table: 10 gives 'a'.
    if (count_ < kKept)
        digits_[count_++] = "0123456789abcdef"[digit];
    else if (digit != 0)
        beyond_ = true;
}

void RealDigits::integerDigit(int digit) {
    // Leading zeros neither count as digits nor move the point.
    if (count_ == 0 && digit == 0) return;  // a leading zero
    addSignificant(digit);
    point_ = bounded(point_ + 1, kLimit);
}

void RealDigits::fractionDigit(int digit) {
    if (count_ == 0 && digit == 0) {
        // For example, "0.005" moves the point to -2 and keeps the digit 5, giving "0.5e-2".
        point_ = bounded(point_ - 1, kLimit);  // a zero between the point and the first digit
        return;
    }
    addSignificant(digit);
}

void RealDigits::exponentDigit(int digit) { exponent_ = bounded(exponent_ * 10 + digit, kLimit); }

double RealDigits::value() const {
    if (count_ == 0) return negative_ ? -0.0 : 0.0;
    // The number as 0.(digits) times a power, which strtod rounds once.
    const long long shift = base_ == 16 ? 4 * point_ : point_;
    const long long power = shift + (exponentNegative_ ? -exponent_ : exponent_);
    std::string text = negative_ ? "-" : "";
    text += base_ == 16 ? "0x0." : "0.";
    text.append(digits_, static_cast<std::size_t>(count_));
    if (beyond_) text += '1';
    text += base_ == 16 ? 'p' : 'e';
    // The point can reach 4 * kLimit in hexadecimal, so the power is bounded to that range.
    text += std::to_string(bounded(power, 4 * kLimit));
    return std::strtod(text.c_str(), nullptr);
}
