// RealDigits: the value of a real number read digit by digit, as `strtod`
// gives it for the whole text, with bounded memory: leading zeros are
// dropped, the first 800 significant digits are kept (more than any double's
// rounding can depend on) and any later non-zero digit only marks that the
// number lies above the kept digits; exponents saturate far outside the
// double range.
#pragma once

class RealDigits {
public:
    // Base 10 (decimal, exponent "e" of ten) or 16 (hexadecimal, exponent
    // "p" of two).
    explicit RealDigits(int base) : base_(base) {}

    void setNegative() { negative_ = true; }
    // One digit before the radix point, and one after it.
    void integerDigit(int digit);
    void fractionDigit(int digit);
    // One decimal digit of the exponent, and its sign.
    void exponentDigit(int digit);
    void setExponentNegative() { exponentNegative_ = true; }

    double value() const;

private:
    static constexpr int kKept = 800;
    static constexpr long long kLimit = 1LL << 40;  // far beyond any double exponent

    void addSignificant(int digit);

    int base_;
    bool negative_ = false;
    char digits_[kKept];
    int count_ = 0;           // significant digits kept
    bool beyond_ = false;     // a non-zero digit was dropped after the kept ones
    long long point_ = 0;     // the radix point's place, in digits after 0.(kept digits)
    long long exponent_ = 0;
    bool exponentNegative_ = false;
};
