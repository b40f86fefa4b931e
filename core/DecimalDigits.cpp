#include "core/DecimalDigits.h"
#include "core/DecimalPowers.h"

#include <bit>
#include <cstring>

// The fast path scales |v| = m * 2^e by 10^p so that nd digits stand before the binary point,
// with one 64 x 64 and one 128 x 128 product against the table of powers of ten. The table
// entries are lower bounds by less than 2 units of their 128 bits, so the scaled value is known
// to about 2^-60 of a unit in the last digit: the rounding is decided at once unless the value
// lies within that distance below a half. An exact half at p >= 0 needs 5^p < 2 * 10^nd (p <= 26),
// where the entries are exact and the product is too, so those halves are decided here. Halves
// at p < 0 (values of 10^nd and more) and true near-halves go to the exact big-integer path:
// none in a million random values of ordinary size, 16 in a million random integers of 19 to
// 25 digits (measured).

namespace {

using decimal_powers::u128;
using decimal_powers::u64;

constexpr int kMaxFastDigits = 18; // the scaled value stays below 10^19 < 2^64

constexpr u64 Pow10(int n)
{
    u64 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

constexpr u64 kPow10Word[20] = {Pow10(0),  Pow10(1),  Pow10(2),  Pow10(3),  Pow10(4),  Pow10(5),  Pow10(6),
                                Pow10(7),  Pow10(8),  Pow10(9),  Pow10(10), Pow10(11), Pow10(12), Pow10(13),
                                Pow10(14), Pow10(15), Pow10(16), Pow10(17), Pow10(18), Pow10(19)};

struct Product { // 256 bits, little-endian words
    u64 w[4];
};

Product Mul(u128 a, u64 thi, u64 tlo)
{
    const u64 a0 = u64(a), a1 = u64(a >> 64);
    const u128 p00 = u128(a0) * tlo, p01 = u128(a0) * thi;
    const u128 p10 = u128(a1) * tlo, p11 = u128(a1) * thi;
    const u128 mid = (p00 >> 64) + u64(p01) + u64(p10);
    const u128 mid2 = (p01 >> 64) + (p10 >> 64) + u64(p11) + (mid >> 64);
    return Product{{u64(p00), u64(mid), u64(mid2), u64(p11 >> 64) + u64(mid2 >> 64)}};
}

// Bits pos .. pos+63 of p, 0 <= pos <= 256.
u64 Bits64(const Product& p, int pos)
{
    const int wi = pos >> 6, sh = pos & 63;
    const u64 lo = wi < 4 ? p.w[wi] : 0;
    if (sh == 0) return lo;
    const u64 hi = wi + 1 < 4 ? p.w[wi + 1] : 0;
    return (lo >> sh) | (hi << (64 - sh));
}

const char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                      "8081828384858687888990919293949596979899";

} // namespace

namespace {

void WritePairs(std::uint32_t x, int pairs, char* out) // 2 * pairs digits of x, x < 100^pairs
{
    for (int i = pairs - 1; i >= 0; --i) {
        std::memcpy(out + 2 * i, kPairs + 2 * (x % 100), 2);
        x /= 100;
    }
}

} // namespace

void decimal_detail::WriteDigits(u64 q, int nd, char* out)
{
    // All 20 digits in three independent pieces, then the low nd of them.
    char all[20];
    const u64 rest = q % Pow10(16);
    WritePairs(std::uint32_t(q / Pow10(16)), 2, all);
    WritePairs(std::uint32_t(rest / Pow10(8)), 4, all + 4);
    WritePairs(std::uint32_t(rest % Pow10(8)), 4, all + 12);
    std::memcpy(out, all + 20 - nd, size_t(nd));
}

void RoundedDigits(Extended v, int nd, char* digits, int& exp10)
{
    // The 80-bit layout: 64-bit significand with an explicit leading bit, then sign and exponent.
    unsigned char raw[sizeof(Extended)];
    std::memcpy(raw, &v, sizeof raw);
    u64 m;
    std::uint16_t se;
    std::memcpy(&m, raw, 8);
    std::memcpy(&se, raw + 8, 2);
    if (m == 0) {
        std::memset(digits, '0', size_t(nd));
        exp10 = 1;
        return;
    }
    const int biased = se & 0x7fff;
    int e = (biased == 0 ? 1 : biased) - 16383 - 63;
    const int lz = std::countl_zero(m);
    m <<= lz;
    e -= lz;
    int k = decimal_detail::FloorLog10Pow2(e + 63);

    if (nd > kMaxFastDigits) {
        decimal_detail::ExactRoundedDigits(m, e, nd, k, digits, exp10);
        return;
    }
    const u64 limit = kPow10Word[nd];
    for (;;) {
        const int p = nd - 1 - k;
        const int i = (p + 27 * 200) / 27 - 200; // floor(p / 27)
        const int j = p - 27 * i;
        const decimal_powers::Entry& t = decimal_powers::Pow10Step(i);
        const u128 a = u128(m) * decimal_powers::kPow5[j];
        const Product prod = Mul(a, t.hi, t.lo);
        // prod * 2^-sh is the scaled value; 127 < sh < 256 for every input.
        const int sh = -(e + j + t.exp2);
        u64 q = Bits64(prod, sh);
        if (q >= limit) { // the guess of the decimal exponent was one too small
            ++k;
            continue;
        }
        const u64 twice = Bits64(prod, sh - 1); // 2q + the half bit (low 64 bits)
        bool up = twice & 1;
        if (!up && !t.exact) {
            // The true product lies in [prod, prod + 2a): undecided if that crosses the half.
            Product hi = prod;
            const u128 err = a << 1;
            u128 s = u128(hi.w[0]) + u64(err);
            hi.w[0] = u64(s);
            s = u128(hi.w[1]) + u64(err >> 64) + (s >> 64);
            hi.w[1] = u64(s);
            for (int w = 2; w < 4 && (s >> 64) != 0; ++w) {
                s = u128(hi.w[w]) + 1;
                hi.w[w] = u64(s);
            }
            if (Bits64(hi, sh - 1) != twice) {
                decimal_detail::ExactRoundedDigits(m, e, nd, k, digits, exp10);
                return;
            }
        }
        if (up && ++q == limit) {
            q = limit / 10;
            ++k;
        }
        decimal_detail::WriteDigits(q, nd, digits);
        exp10 = k + 1;
        return;
    }
}
