// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date of a stamp and the general number text with 15 significant digits.
//
// Both work on the 80-bit extended format (Extended), emulated on 64-bit
// integers: the conversion from double, the subtraction and the multiplication
// round to a 64-bit significand as the x87 does, and the decimal digits are
// exact. No long double and no 128-bit integer type is used, so every
// architecture gives the same digits.
#include "StampText.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace stamp {
namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// A finite extended number that is not zero, unpacked: the value is
// significand * 2^(exponent - 63), the significand's top bit set.
struct Unpacked {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

Extended pack(const Unpacked& u) {
    return {static_cast<std::uint16_t>((u.negative ? kSignBit : 0) | (u.exponent + kBias)), u.significand};
}

// Unsigned 128-bit arithmetic on two halves.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// Rounds hi + lo / 2^64 (hi's top bit set) to a whole hi, to the nearest with
// ties to even; a carry out of the top bit raises the exponent.
Unpacked roundToExtended(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
    constexpr std::uint64_t kHalf = 1ULL << 63;
    if (lo > kHalf || (lo == kHalf && (hi & 1) != 0)) {
        if (++hi == 0) {
            hi = kIntegerBit;
            ++exponent;
        }
    }
    return {negative, exponent, hi};
}

// a + b for finite numbers that are not zero, rounded to extended precision.
// Gives false for an exact zero.
bool add(Unpacked a, Unpacked b, Unpacked& sum) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
    // b aligned to a on 128 bits; bits shifted out beyond them leave a sticky 1 at
    // the bottom, which cannot move the rounding since 64 bits lie between it and
    // the rounding bit.
    const int shift = a.exponent - b.exponent;
    std::uint64_t bHi = 0, bLo = 0;
    if (shift == 0) {
        bHi = b.significand;
    } else if (shift < 64) {
        bHi = b.significand >> shift;
        bLo = b.significand << (64 - shift);
    } else if (shift == 64) {
        bLo = b.significand;
    } else if (shift < 128) {
        bLo = b.significand >> (shift - 64);
        if ((b.significand << (128 - shift)) != 0) bLo |= 1;
    } else {
        bLo = 1;
    }

    std::uint64_t hi = a.significand, lo = 0;
    int exponent = a.exponent;
    if (a.negative == b.negative) {
        lo = bLo;
        hi += bHi;
        if (hi < bHi) {  // carry out: one bit to the right, keeping the sticky bit
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | kIntegerBit;
            ++exponent;
        }
    } else {
        lo = 0 - bLo;
        hi -= bHi + (bLo != 0 ? 1 : 0);
        if (hi == 0 && lo == 0) return false;
        // |a| >= |b|: normalise. A shift of more than one bit only follows an
        // exact subtraction (b shifted by at most one bit), so nothing is lost.
        const int lead = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (lead >= 64) {
            hi = lo << (lead - 64);
            lo = 0;
        } else if (lead > 0) {
            hi = (hi << lead) | (lo >> (64 - lead));
            lo <<= lead;
        }
        exponent -= lead;
    }
    sum = roundToExtended(a.negative, exponent, hi, lo);
    return true;
}

// a * b for finite numbers that are not zero, rounded to extended precision.
Unpacked multiply(const Unpacked& a, const Unpacked& b) {
    U128 p = multiply(a.significand, b.significand);  // in [2^126, 2^128)
    int exponent = a.exponent + b.exponent + 1;
    if ((p.hi & kIntegerBit) == 0) {
        p.hi = (p.hi << 1) | (p.lo >> 63);
        p.lo <<= 1;
        --exponent;
    }
    return roundToExtended(a.negative != b.negative, exponent, p.hi, p.lo);
}

// Day count of 1 January 2323, where star dates pass zero: 154499 = 0x25B83.
constexpr Unpacked kStarDateEpoch{false, 17, 0x25B83ULL << 46};
// Star-date units per day, 1000 / 365.25 to twelve decimals: 2.737850787132
// to the nearest extended value (2.73785078713200000005...).
constexpr Unpacked kStarDatePerDay{false, 1, 0xAF38F28203D3B976ULL};

// |x| = significand * 2^binaryExponent with the significand's top bit set, for
// an x that is finite, not zero and no unnormal. A denormal (exponent field 0)
// counts with the exponent of field 1 whatever its integer bit, as the x87 reads it.
void magnitude(const Extended& x, std::uint64_t& significand, int& binaryExponent) {
    const int field = x.signExponent & kExponentMask;
    const int lead = std::countl_zero(x.significand);
    significand = x.significand << lead;
    binaryExponent = (field == 0 ? 1 : field) - kBias - 63 - lead;
}

constexpr std::uint64_t kPowersOfTen[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};
constexpr std::uint64_t kLow18 = kPowersOfTen[17];   // the least 18-digit number
constexpr std::uint64_t kHigh18 = kPowersOfTen[18];  // the least 19-digit number

// A natural number on 32-bit limbs, least significant first: just what the
// digits of very large and very small numbers need.
class Natural {
public:
    explicit Natural(std::uint64_t v) {
        limbs_.push_back(static_cast<std::uint32_t>(v));
        limbs_.push_back(static_cast<std::uint32_t>(v >> 32));
        trim();
    }

    void multiplySmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfFive(int n) {
        for (; n >= 13; n -= 13) multiplySmall(1220703125u);  // 5^13
        if (n > 0) multiplySmall(static_cast<std::uint32_t>(kPowersOfTen[n] >> n));
    }

    bool isZero() const { return limbs_.empty(); }

    void shiftLeft(int bits) {
        const std::size_t words = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), words, 0u);
    }

    // *this *= factor.
    void multiply64(std::uint64_t factor) {
        std::vector<std::uint32_t> product(limbs_.size() + 2, 0u);
        for (std::size_t j = 0; j < 2; ++j) {
            const std::uint64_t f = j == 0 ? factor & 0xFFFFFFFFu : factor >> 32;
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint64_t t = static_cast<std::uint64_t>(limbs_[i]) * f + product[i + j] + carry;
                product[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            product[limbs_.size() + j] = static_cast<std::uint32_t>(carry);
        }
        limbs_ = std::move(product);
        trim();
    }

    int bitLength() const {
        if (limbs_.empty()) return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) + 32 - std::countl_zero(limbs_.back());
    }

    // The 64 bits from bit `position` up.
    std::uint64_t bitsAt(int position) const {
        const std::size_t first = static_cast<std::size_t>(position / 32);
        const int offset = position % 32;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < 3 && first + i < limbs_.size(); ++i) {
            const int shift = 32 * static_cast<int>(i) - offset;
            const std::uint64_t limb = limbs_[first + i];
            if (shift < 0)
                bits |= limb >> -shift;
            else if (shift < 64)
                bits |= limb << shift;
        }
        return bits;
    }

    // *this -= other, with other <= *this.
    void subtract(const Natural& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t o = (i < other.limbs_.size() ? other.limbs_[i] : 0u) + borrow;
            borrow = limbs_[i] < o ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - o);
        }
        trim();
    }

    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// (high * 2^64 + low) / divisor for high < divisor, one bit at a time.
std::uint64_t divide128(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    std::uint64_t remainder = high, quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((low >> bit) & 1);
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient;
}

// round(m * 2^binaryExponent * 10^scale) to the nearest, ties to even, for a
// product below 10^19. One of 19 digits is rounded to 18 instead (the product
// at scale - 1), and `fewer` says so.
std::uint64_t scaledRoundedLarge(std::uint64_t m, int binaryExponent, int scale, bool& fewer) {
    // m * 5^scale * 2^(binaryExponent + scale) as a fraction of natural numbers.
    const int twos = binaryExponent + scale;
    Natural numerator(m), denominator(1);
    if (scale > 0) numerator.multiplyByPowerOfFive(scale);
    if (scale < 0) denominator.multiplyByPowerOfFive(-scale);
    if (twos > 0) numerator.shiftLeft(twos);
    if (twos < 0) denominator.shiftLeft(-twos);
    // The quotient from the top 64 bits of the divisor: at most one too small or
    // four too large (the divisor's top bits stand for at least 2^63), then put right.
    const int low = denominator.bitLength() > 64 ? denominator.bitLength() - 64 : 0;
    std::uint64_t quotient =
        divide128(numerator.bitsAt(low + 64), numerator.bitsAt(low), denominator.bitsAt(low));
    Natural product = denominator;
    product.multiply64(quotient);
    while (compare(product, numerator) > 0) {
        --quotient;
        product.subtract(denominator);
    }
    numerator.subtract(product);  // the remainder
    while (compare(numerator, denominator) >= 0) {
        ++quotient;
        numerator.subtract(denominator);
    }
    const bool exact = numerator.isZero();
    numerator.shiftLeft(1);  // twice the remainder, against the divisor
    int c = compare(numerator, denominator);
    fewer = quotient >= kHigh18;
    if (fewer) {
        // The dropped digit with the remainder behind it: above, at or below the half.
        const std::uint64_t dropped = quotient % 10;
        quotient /= 10;
        c = dropped > 5 ? 1 : dropped < 5 ? -1 : exact ? 0 : 1;
    }
    if (c > 0 || (c == 0 && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

// The same on 128 bits, for 0 <= scale <= 19 and -127 <= binaryExponent < 0:
// m * 10^scale < 2^128.
std::uint64_t scaledRoundedSmall(std::uint64_t m, int binaryExponent, int scale) {
    const U128 p = multiply(m, kPowersOfTen[scale]);
    const int shift = -binaryExponent;
    std::uint64_t whole = 0, restHi = 0, restLo = 0, halfHi = 0, halfLo = 0;
    if (shift < 64) {
        whole = (p.hi << (64 - shift)) | (p.lo >> shift);
        restLo = p.lo & ((1ULL << shift) - 1);
        halfLo = 1ULL << (shift - 1);
    } else {
        whole = shift == 64 ? p.hi : p.hi >> (shift - 64);
        restHi = shift == 64 ? 0 : p.hi & ((1ULL << (shift - 64)) - 1);
        restLo = p.lo;
        if (shift == 64)
            halfLo = 1ULL << 63;
        else
            halfHi = 1ULL << (shift - 65);
    }
    const bool above = restHi > halfHi || (restHi == halfHi && restLo > halfLo);
    const bool tie = restHi == halfHi && restLo == halfLo;
    if (above || (tie && (whole & 1) != 0)) ++whole;
    return whole;
}

struct Decimal {
    char digits[16] = {};  // d1..dn, at most 15
    int count = 0;
    int exponent = 0;  // |x| = 0.d1d2...dn * 10^exponent
};

// The digits of |x| (finite, not zero): 18 digits rounded to the nearest, then
// cut to 15, a 16th digit of 5 or more rounding up; no trailing zeros.
Decimal decimalOf(const Extended& x) {
    int e10 = 0;
    const std::uint64_t w18 = decimalDigits(x, e10);
    std::uint64_t w15 = w18 / 1000 + (w18 % 1000 >= 500 ? 1 : 0);
    Decimal d;
    d.exponent = e10 + 1;
    if (w15 == kPowersOfTen[15]) {  // 999...9 became 1000...0
        w15 = kPowersOfTen[14];
        ++d.exponent;
    }
    int count = 15;
    while (w15 % 10 == 0) {
        w15 /= 10;
        --count;
    }
    // Two halves that fit into 32 bits, so that 32-bit targets divide cheaply.
    std::uint32_t low = static_cast<std::uint32_t>(w15 % 100000000u);
    std::uint32_t high = static_cast<std::uint32_t>(w15 / 100000000u);
    int i = count - 1;
    for (int k = 0; k < 8 && i >= 0; ++k, --i, low /= 10) d.digits[i] = static_cast<char>('0' + low % 10);
    for (; i >= 0; --i, high /= 10) d.digits[i] = static_cast<char>('0' + high % 10);
    d.count = count;
    return d;
}

}  // namespace

Extended::Extended(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (field == 0x7FF) {  // infinity, or a NaN made quiet
        signExponent = sign | kExponentMask;
        significand = kIntegerBit | (fraction != 0 ? (1ULL << 62) | (fraction << 11) : 0);
    } else if (field == 0) {  // zero or a subnormal double, a normal extended number
        const int lead = fraction != 0 ? std::countl_zero(fraction) : 0;
        signExponent = static_cast<std::uint16_t>(sign | (fraction != 0 ? -1011 - lead + kBias : 0));
        significand = fraction << lead;
    } else {
        signExponent = static_cast<std::uint16_t>(sign | (field - 1023 + kBias));
        significand = kIntegerBit | (fraction << 11);
    }
}

Extended starDateOf(DateTimeValue value) {
    const Extended x(value);
    const int field = x.signExponent & kExponentMask;
    if (field == kExponentMask) return x;  // a NaN stays itself, an infinity too
    Unpacked d{true, kStarDateEpoch.exponent, kStarDateEpoch.significand};  // 0 - 154499
    if (x.significand != 0) {
        const Unpacked v{(x.signExponent & kSignBit) != 0, field - kBias, x.significand};
        if (!add(v, d, d)) return {};  // 1 January 2323: +0
    }
    return pack(multiply(d, kStarDatePerDay));
}

std::uint64_t decimalDigits(Extended x, int& exponent10) {
    std::uint64_t m = 0;
    int q = 0;
    magnitude(x, m, q);  // |x| = m * 2^q, in [2^(q+63), 2^(q+64))
    // Digits before the point, floor(log10 |x|) + 1: this guess or one more, so
    // the first try gives fewer than 10^19 (below 2^64). 84732411018728 / 2^48 is
    // log10(2), close enough that the floor is exact for every |n| < 17000
    // (the binary exponents lie between -16445 and 16383).
    const std::int64_t bits = q + 63;
    int intDigits = static_cast<int>((bits * 84732411018728LL) >> 48) + 1;
    for (;;) {
        const int scale = 18 - intDigits;
        bool fewer = false;
        const std::uint64_t w = scale >= 0 && scale <= 19 && q < 0 && q >= -127
                                    ? scaledRoundedSmall(m, q, scale)
                                    : scaledRoundedLarge(m, q, scale, fewer);
        if (fewer) ++intDigits;
        if (w >= kHigh18) {
            if (w == kHigh18) {  // rounded up to 10^18
                exponent10 = intDigits;
                return kLow18;
            }
            ++intDigits;
            continue;
        }
        if (w < kLow18) {
            --intDigits;
            continue;
        }
        exponent10 = intDigits - 1;
        return w;
    }
}

std::string starDateText(DateTimeValue value, const RegionalSettings& settings) {
    return "Stardate: " + numberText(starDateOf(value), settings);
}

std::string numberText(Extended x, const RegionalSettings& settings) {
    const int field = x.signExponent & kExponentMask;
    if (field == kExponentMask) return x.significand == kIntegerBit ? "INF" : "NAN";
    if (field != 0 && (x.significand & kIntegerBit) == 0) return "NAN";  // an unnormal
    if (x.significand == 0) return "0";

    const Decimal d = decimalOf(x);
    std::string out;
    out.reserve(32);
    if ((x.signExponent & kSignBit) != 0) out += '-';
    const int e = d.exponent;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            for (int k = 0; k < e; ++k) out += k < d.count ? d.digits[k] : '0';
            if (d.count > e) {
                out += settings.decimalSeparator;
                out.append(d.digits + e, static_cast<std::size_t>(d.count - e));
            }
        } else {
            out += '0';
            out += settings.decimalSeparator;
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(d.digits, static_cast<std::size_t>(d.count));
        }
    } else {
        out += d.digits[0];
        if (d.count > 1) {
            out += settings.decimalSeparator;
            out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
        }
        out += 'E';
        const int shown = e - 1;
        if (shown < 0) out += '-';
        out += std::to_string(shown < 0 ? -shown : shown);
    }
    return out;
}

}  // namespace stamp
