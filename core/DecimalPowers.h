#pragma once
// Powers of ten for the digit generator: 10^(27 i) as a 128-bit mantissa and a binary exponent,
// for every i the 80-bit range can need, and 5^j (j < 27) exactly. 10^p = 10^(27 i) * 5^j * 2^j.
//
// The table is worked out by the compiler: a 256-bit mantissa is carried along two chains
// (times 5^27 upwards, times a 256-bit lower bound of 5^-27 downwards), always truncated, so every
// step stays a lower bound. After at most 185 steps the 256-bit value is off by fewer than 1,000 of
// its last units, so the stored 128-bit mantissa M obeys M <= 10^(27 i) * 2^-exp2 < M + 2.
// The digit generator relies on exactly that bound; entries with no loss are flagged exact.
#include <array>
#include <bit>
#include <cstdint>

namespace decimal_powers {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int kStep = 27;       // 5^27 < 2^63: one machine word
constexpr int kMinIndex = -184; // 10^-4968: below the smallest subnormal's 18-digit scale
constexpr int kMaxIndex = 185;  // 10^4995: above the largest finite value's scale

struct Entry {
    u64 hi, lo; // mantissa in [2^127, 2^128)
    int exp2;   // 10^(27 i) ~ (hi:lo) * 2^exp2
    bool exact;
};

constexpr std::array<u64, kStep> MakePow5()
{
    std::array<u64, kStep> r{};
    u64 x = 1;
    for (int j = 0; j < kStep; ++j) {
        r[j] = x;
        x *= 5;
    }
    return r;
}
inline constexpr std::array<u64, kStep> kPow5 = MakePow5();

namespace gen {

struct Wide { // w * 2^exp2, w[3] has its top bit set
    u64 w[4];
    int exp2;
    bool exact;
};

// Top 256 bits of an n-word little-endian number, with the bits dropped.
template <int N>
constexpr Wide Top256(const u64 (&r)[N], int exp2, bool exact)
{
    int top = N - 1;
    while (r[top] == 0) --top;
    const int len = top * 64 + (64 - std::countl_zero(r[top]));
    const int drop = len - 256; // >= 0 for every product formed here
    Wide out{};
    for (int k = 0; k < 4; ++k) {
        const int pos = drop + 64 * k;
        const int wi = pos / 64, sh = pos % 64;
        u64 v = r[wi] >> sh;
        if (sh != 0 && wi + 1 < N) v |= r[wi + 1] << (64 - sh);
        out.w[k] = v;
    }
    bool lost = false;
    for (int b = 0; b < drop / 64; ++b) lost |= r[b] != 0;
    if (drop % 64 != 0) lost |= (r[drop / 64] & ((u64(1) << (drop % 64)) - 1)) != 0;
    out.exp2 = exp2 + drop;
    out.exact = exact && !lost;
    return out;
}

constexpr Wide MulWord(const Wide& a, u64 b)
{
    u64 r[5]{};
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = u128(a.w[i]) * b + carry;
        r[i] = u64(t);
        carry = t >> 64;
    }
    r[4] = u64(carry);
    return Top256(r, a.exp2, a.exact);
}

constexpr Wide MulWide(const Wide& a, const Wide& b)
{
    u64 r[8]{};
    for (int i = 0; i < 4; ++i) {
        u128 carry = 0;
        for (int j = 0; j < 4; ++j) {
            const u128 t = u128(a.w[i]) * b.w[j] + r[i + j] + carry;
            r[i + j] = u64(t);
            carry = t >> 64;
        }
        r[i + 4] = u64(carry);
    }
    return Top256(r, a.exp2 + b.exp2, a.exact && b.exact);
}

// floor(2^318 / 5^27): a lower bound of 5^-27 * 2^318 with 256 bits.
constexpr Wide InverseOfPow5Step()
{
    const u64 d = MakePow5()[kStep - 1] * 5; // 5^27
    u64 num[5] = {0, 0, 0, 0, u64(1) << 62};
    u64 q[5]{};
    u128 rem = 0;
    for (int i = 4; i >= 0; --i) {
        const u128 cur = (rem << 64) | num[i];
        q[i] = u64(cur / d);
        rem = cur % d;
    }
    return Top256(q, -318, false);
}

constexpr Entry ToEntry(const Wide& a)
{
    const bool lowZero = a.w[0] == 0 && a.w[1] == 0;
    return Entry{a.w[3], a.w[2], a.exp2 + 128, a.exact && lowZero};
}

constexpr std::array<Entry, kMaxIndex - kMinIndex + 1> MakeTable()
{
    std::array<Entry, kMaxIndex - kMinIndex + 1> t{};
    const u64 pow5step = MakePow5()[kStep - 1] * 5;
    Wide up{{0, 0, 0, u64(1) << 63}, -255, true}; // 1
    for (int i = 0; i <= kMaxIndex; ++i) {
        t[i - kMinIndex] = ToEntry(up);
        up = MulWord(up, pow5step);
        up.exp2 += kStep;
    }
    const Wide inv = InverseOfPow5Step();
    Wide down{{0, 0, 0, u64(1) << 63}, -255, true};
    for (int i = 0; i >= kMinIndex; --i) {
        t[i - kMinIndex] = ToEntry(down);
        down = MulWide(down, inv);
        down.exp2 -= kStep;
    }
    return t;
}

} // namespace gen

inline constexpr std::array<Entry, kMaxIndex - kMinIndex + 1> kPow10 = gen::MakeTable();

// 10^(27 i), i in [kMinIndex, kMaxIndex].
constexpr const Entry& Pow10Step(int i) { return kPow10[i - kMinIndex]; }

} // namespace decimal_powers
