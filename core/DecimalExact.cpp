// The exact path of the digit generator: big integers, only multiplications and divisions by one
// machine word, shifts and a comparison. With y = m * 5^a * 2^s / 5^b the value scaled to nd
// digits, q = floor(y) comes from nested floor divisions, and the rounding from comparing
// 2 * m * 5^a * 2^s with (2q + 1) * 5^b: no remainder is ever formed.
#include "core/DecimalDigits.h"
#include "core/DecimalPowers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using decimal_powers::u128;
using decimal_powers::u64;

// The largest number formed is about 2^11,700 (5^4987 times a significand, or a subnormal's
// significand shifted to the scale of 5^4933): 200 words hold it with room to spare.
constexpr int kWords = 200;

struct Big {
    u64 w[kWords];
    int n = 0; // words in use; w[n - 1] != 0 unless n == 0

    explicit Big(u128 x)
    {
        w[0] = u64(x);
        w[1] = u64(x >> 64);
        n = w[1] ? 2 : (w[0] ? 1 : 0);
    }

    void Trim()
    {
        while (n > 0 && w[n - 1] == 0) --n;
    }

    void Grow(int words)
    {
        if (words > kWords) std::abort(); // cannot happen for an 80-bit value; never write past the end
    }

    void MulWord(u64 f)
    {
        u128 carry = 0;
        for (int i = 0; i < n; ++i) {
            const u128 t = u128(w[i]) * f + carry;
            w[i] = u64(t);
            carry = t >> 64;
        }
        if (carry) {
            Grow(n + 1);
            w[n++] = u64(carry);
        }
    }

    void DivWord(u64 d) // floor
    {
        u128 rem = 0;
        for (int i = n - 1; i >= 0; --i) {
            const u128 cur = (rem << 64) | w[i];
            w[i] = u64(cur / d);
            rem = cur % d;
        }
        Trim();
    }

    void MulPow5(int a)
    {
        for (; a >= decimal_powers::kStep; a -= decimal_powers::kStep) MulWord(decimal_powers::kPow5[26] * 5);
        if (a > 0) MulWord(decimal_powers::kPow5[a]);
    }

    void DivPow5(int b) // floor(floor(x / c) / d) = floor(x / (c d))
    {
        for (; b >= decimal_powers::kStep; b -= decimal_powers::kStep) DivWord(decimal_powers::kPow5[26] * 5);
        if (b > 0) DivWord(decimal_powers::kPow5[b]);
    }

    void ShiftLeft(int bits)
    {
        if (n == 0 || bits == 0) return;
        const int words = bits / 64, sh = bits % 64;
        Grow(n + words + 1);
        w[n + words] = 0;
        for (int i = n - 1; i >= 0; --i) {
            const u64 x = w[i];
            w[i + words + 1] |= sh ? x >> (64 - sh) : 0;
            w[i + words] = x << sh;
        }
        std::fill(w, w + words, u64(0));
        n += words + 1;
        Trim();
    }

    void ShiftRight(int bits) // floor
    {
        const int words = bits / 64, sh = bits % 64;
        if (words >= n) {
            n = 0;
            return;
        }
        for (int i = 0; i + words < n; ++i) {
            const u64 lo = w[i + words] >> sh;
            const u64 hi = (sh && i + words + 1 < n) ? w[i + words + 1] << (64 - sh) : 0;
            w[i] = lo | hi;
        }
        n -= words;
        Trim();
    }
};

int Compare(const Big& a, const Big& b)
{
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (int i = a.n - 1; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

constexpr u128 Pow10Wide(int n)
{
    u128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

} // namespace

void decimal_detail::ExactRoundedDigits(u64 m, int e, int nd, int k, char* digits, int& exp10)
{
    const u128 limit = Pow10Wide(nd); // nd <= 36: below 2^120
    for (;;) {
        const int p = nd - 1 - k;
        const int a = p > 0 ? p : 0, b = p < 0 ? -p : 0;
        const int s = e + p; // y = m * 5^a * 2^s / 5^b

        Big num(m);
        num.MulPow5(a);
        Big x = num;
        if (s >= 0)
            x.ShiftLeft(s);
        else
            x.ShiftRight(-s);
        x.DivPow5(b);
        if (x.n > 2) {
            ++k;
            continue;
        }
        u128 q = x.n == 0 ? 0 : (x.n == 1 ? u128(x.w[0]) : (u128(x.w[1]) << 64 | x.w[0]));
        if (q >= limit) {
            ++k;
            continue;
        }

        Big lhs = num;
        Big rhs(2 * q + 1);
        rhs.MulPow5(b);
        if (s + 1 >= 0)
            lhs.ShiftLeft(s + 1);
        else
            rhs.ShiftLeft(-(s + 1));
        if (Compare(lhs, rhs) >= 0 && ++q == limit) {
            q = limit / 10;
            ++k;
        }
        constexpr u64 kChunk = 1000000000000000000ULL; // 10^18
        if (nd > 18) {
            WriteDigits(u64(q / kChunk), nd - 18, digits);
            WriteDigits(u64(q % kChunk), 18, digits + nd - 18);
        } else {
            WriteDigits(u64(q), nd, digits);
        }
        exp10 = k + 1;
        return;
    }
}
