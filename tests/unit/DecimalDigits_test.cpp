// The digit generator against the C library's long-double printf, the plain way of getting the
// same digits: printf rounds the exact binary value correctly, and where its digits read "...5000"
// the exact expansion, printed in full, decides whether the value is below, at or above the half.
#include "core/AppLocale.h"
#include "core/DecimalDigits.h"
#include "core/DecimalPowers.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mpfr.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using u64 = std::uint64_t;

// Sanitizer builds run the same sets, thinned.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kThin = 20;
#else
constexpr int kThin = 1;
#endif

struct Bits {
    u64 m;
    int biased; // 0 for subnormals
};

Bits Decode(Extended v)
{
    unsigned char raw[sizeof(Extended)];
    std::memcpy(raw, &v, sizeof raw);
    Bits b;
    std::uint16_t se;
    std::memcpy(&b.m, raw, 8);
    std::memcpy(&se, raw + 8, 2);
    b.biased = se & 0x7fff;
    return b;
}

Extended Encode(u64 m, int biased) // a valid encoding: the explicit leading bit matches the exponent
{
    m = biased == 0 ? (m & ~(u64(1) << 63)) : (m | (u64(1) << 63));
    unsigned char raw[sizeof(Extended)] = {};
    const std::uint16_t se = std::uint16_t(biased);
    std::memcpy(raw, &m, 8);
    std::memcpy(raw + 8, &se, 2);
    Extended v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

// More than the number of significant digits in the exact decimal expansion of v.
int ExpansionLength(Extended v)
{
    const Bits b = Decode(v);
    const int e = (b.biased ? b.biased : 1) - 16383 - 63; // |v| = m * 2^e
    return e >= 0 ? int((64 + e) * 0.30103) + 4 : 24 + int(-e * 0.69898);
}

struct Digits {
    char d[kMaxSignificantDigits];
    int exp10;
    bool operator==(const Digits& o) const = default;
};

// The printf way, for every nd in nds from one call: with nd + 5 or more correctly rounded digits,
// the digit after the nd-th decides unless the tail reads "5000..."; then the exact expansion does.
void PrintfDigits(Extended v, const int* nds, int count, Digits* out)
{
    const int want = *std::max_element(nds, nds + count) + 5;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.*Le", want - 1, std::fabs(v));
    char all[64];
    int n = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') all[n++] = *p;
    const int x = std::atoi(p + 1);
    std::string exact;
    for (int c = 0; c < count; ++c) {
        const int nd = nds[c];
        Digits& r = out[c];
        bool tail5000 = all[nd] == '5';
        for (int i = nd + 1; i < want && tail5000; ++i) tail5000 = all[i] == '0';
        bool up = all[nd] >= '5';
        if (tail5000) {
            if (exact.empty()) {
                const int len = ExpansionLength(v);
                exact.resize(size_t(len) + 32);
                std::snprintf(exact.data(), exact.size(), "%.*Le", len, std::fabs(v));
                exact.erase(std::remove(exact.begin(), exact.end(), '.'), exact.end());
            }
            up = exact[size_t(nd)] >= '5';
        }
        std::memcpy(r.d, all, size_t(nd));
        r.exp10 = x + 1;
        if (up) {
            int i = nd - 1;
            while (i >= 0 && r.d[i] == '9') r.d[i--] = '0';
            if (i >= 0) {
                ++r.d[i];
            } else {
                r.d[0] = '1';
                ++r.exp10;
            }
        }
        std::fill(r.d + nd, r.d + kMaxSignificantDigits, 0);
    }
}

Digits FastDigits(Extended v, int nd)
{
    Digits r{};
    RoundedDigits(v, nd, r.d, r.exp10);
    return r;
}

std::string Show(const Digits& r, int nd)
{
    return "0." + std::string(r.d, size_t(nd)) + "E" + std::to_string(r.exp10);
}

struct Case {
    Extended v;
    int nd; // 0: the three the program uses (15, 14, 6) and one drawn from 1..18
};

// Values a table or a fit produces: random significands over about 10^-60 .. 10^60, where
// printf is quick enough for millions.
Case Ordinary(std::mt19937_64& rng)
{
    const int b = 16383 + int(rng() % 401) - 200;
    const Extended v = Encode(rng(), b);
    return {rng() % 2 ? v : -v, 0};
}

// Compares every listed case and `ordinary` more on two threads; returns the first few mismatches.
std::vector<std::string> Mismatches(const std::vector<Case>& cases, size_t ordinary)
{
    std::vector<std::string> found[2];
    auto work = [&](int part) {
        std::mt19937 pick(unsigned(part + 1));
        std::mt19937_64 rng(u64(part) + 99);
        auto check = [&](const Case& c) {
            int nds[4] = {15, 14, 6, int(pick() % 18) + 1};
            int count = 4;
            if (c.nd != 0) {
                nds[0] = c.nd;
                count = 1;
            }
            Digits want[4];
            PrintfDigits(c.v, nds, count, want);
            for (int k = 0; k < count; ++k) {
                const Digits got = FastDigits(c.v, nds[k]);
                if (!(got == want[k]) && found[part].size() < 10) {
                    char val[64];
                    std::snprintf(val, sizeof val, "%.21Le", c.v);
                    found[part].push_back(std::string(val) + " nd " + std::to_string(nds[k]) + ": " + Show(got, nds[k])
                                          + " instead of " + Show(want[k], nds[k]));
                }
            }
        };
        for (size_t i = size_t(part); i < cases.size(); i += 2) check(cases[i]);
        for (size_t i = size_t(part); i < ordinary; i += 2) check(Ordinary(rng));
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    found[0].insert(found[0].end(), found[1].begin(), found[1].end());
    return found[0];
}

u64 Pow(u64 b, int n)
{
    u64 r = 1;
    while (n-- > 0) r *= b;
    return r;
}

// Values whose expansion ends in a 5 right after the nd-th digit, with both neighbours.
void AddHalves(std::vector<Case>& out, int nd, int count, std::mt19937_64& rng)
{
    const u64 lo = 2 * Pow(10, nd - 1), hi = 2 * Pow(10, nd); // 2D + 1 in [lo, hi): D has nd digits
    int upMax = 0, downMax = 0;
    while (Pow(5, upMax + 1) <= ~u64(0) / hi) ++upMax;
    while (downMax < 27 && Pow(5, downMax + 1) < hi) ++downMax;
    for (int i = 0; i < count; ++i) {
        Extended v;
        if (i % 2 == 0 || downMax == 0) {
            // (D + 1/2) * 10^s = (2D + 1) * 5^s * 2^(s - 1)
            const int s = int(rng() % u64(upMax + 1));
            const u64 odd = (lo + rng() % (hi - lo)) | 1;
            v = std::ldexp(Extended(odd * Pow(5, s)), s - 1);
        } else {
            // (D + 1/2) * 10^-s = c * 2^-(1 + s) where 2D + 1 = c * 5^s
            const int s = 1 + int(rng() % u64(downMax));
            const u64 p5 = Pow(5, s), cLo = (lo + p5 - 1) / p5, cHi = (hi - 1) / p5;
            const u64 c = (cLo + rng() % (cHi - cLo + 1)) | 1;
            if (c > cHi) continue;
            v = std::ldexp(Extended(c), -1 - s);
        }
        out.push_back({v, nd});
        out.push_back({std::nextafter(v, Extended(0)), nd});
        out.push_back({std::nextafter(v, std::numeric_limits<Extended>::infinity()), nd});
    }
}

// The three texts as they were built around the printf digits, with the point as separator.
std::string PlainGeneral(Extended v, int nd)
{
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    Digits r;
    PrintfDigits(v, &nd, 1, &r);
    const int e = r.exp10;
    int k = nd;
    while (k > 1 && r.d[k - 1] == '0') --k;
    const std::string d(r.d, size_t(k));
    std::string s = v < 0 ? "-" : "";
    if (e > 15 || e < -3) {
        s += d[0];
        if (k > 1) s.append(".").append(d, 1);
        s.append("E").append(std::to_string(e - 1));
    } else if (e <= 0) {
        s.append("0.").append(size_t(-e), '0').append(d);
    } else if (k <= e) {
        s.append(d).append(size_t(e - k), '0');
    } else {
        s.append(d, 0, size_t(e)).append(".").append(d, size_t(e));
    }
    return s;
}

std::string PlainFixed7(Extended v)
{
    if (!std::isfinite(v)) return PlainGeneral(v, 15);
    if (v == 0) return "0.0000000";
    int nd = 14;
    Digits r;
    PrintfDigits(v, &nd, 1, &r);
    if (r.exp10 > 14) return PlainGeneral(v, 14);
    // The second rounding in exact decimal: the 14 digits as an integer times 10^(exp10 - 14).
    const int shift = 14 - (r.exp10 + 7); // digits to drop to keep 7 decimals
    if (shift > 14) return "0.0000000";
    std::string t(r.d, 14); // the value times 10^7
    if (shift > 0) {
        const u64 q = std::stoull(t), p = Pow(10, shift);
        const u64 kept = q / p + (q % p >= p / 2 ? 1 : 0);
        if (kept == 0) return "0.0000000";
        t = std::to_string(kept);
    } else {
        t.append(size_t(-shift), '0');
    }
    if (t.size() < 8) t.insert(0, 8 - t.size(), '0');
    std::string s = v < 0 ? "-" : "";
    return s.append(t, 0, t.size() - 7).append(".").append(t, t.size() - 7);
}

std::string PlainExp6(Extended v)
{
    if (!std::isfinite(v)) return PlainGeneral(v, 15);
    Digits r{};
    int nd = 6;
    if (v == 0) {
        std::memcpy(r.d, "000000", 6);
        r.exp10 = 1;
    } else {
        PrintfDigits(v, &nd, 1, &r);
    }
    const int x = r.exp10 - 1;
    return std::string(v < 0 ? "-" : "") + r.d[0] + "." + std::string(r.d + 1, 5) + "E" + (x < 0 ? "-" : "+")
           + std::to_string(x < 0 ? -x : x);
}

} // namespace

TEST(DecimalDigits, AgreeWithPrintfOnTenMillionValues)
{
    std::mt19937_64 rng(20261215);
    std::vector<Case> cases;

    // Every binary exponent, subnormals included, with random significands; every fourth also
    // with a digit count up to the largest (printf takes up to 150 us a value out there).
    for (int b = 0; b < 0x7fff; b += kThin) {
        cases.push_back({Encode(rng(), b), 0});
        if (b % 4 == 0) cases.push_back({Encode(rng(), b), int(rng() % kMaxSignificantDigits) + 1});
    }
    // The smallest and largest significands at the ends and around the subnormal boundary.
    for (int b : {0, 1, 2, 16383, 0x7ffe})
        for (u64 m : {u64(1), u64(2), u64(3), ~u64(0) >> 1, u64(1) << 63, ~u64(0)}) cases.push_back({Encode(m, b), 0});

    // Powers of ten and their neighbours, from the smallest subnormal's to the largest value's.
    for (int k = -4951; k <= 4932; k += (k > -400 && k < 400) ? 1 : 3 * kThin) {
        const Extended p = std::pow(Extended(10), Extended(k));
        if (p == 0 || !std::isfinite(p)) continue;
        cases.push_back({p, 0});
        cases.push_back({std::nextafter(p, Extended(0)), 0});
        cases.push_back({std::nextafter(p, std::numeric_limits<Extended>::infinity()), 0});
    }

    // Exact halves at every digit count the fast path serves, with their neighbours.
    for (int nd = 1; nd <= 18; ++nd)
        AddHalves(cases, nd, (nd == 15 || nd == 14 || nd == 6 ? 60000 : 8000) / kThin, rng);

    // And ordinary values up to ten million in all.
    const size_t ordinary = 10'000'000 / size_t(kThin) - cases.size();
    ASSERT_GE((cases.size() + ordinary) * size_t(kThin), size_t(10'000'000));
    const std::vector<std::string> bad = Mismatches(cases, ordinary);
    for (const std::string& s : bad) ADD_FAILURE() << s;
}

TEST(DecimalDigits, PowerTableBoundsTheTruePowers)
{
    // Every entry M of 10^(27 i) * 2^-exp2 obeys M <= true < M + 2, and is flagged exact only if
    // equal: the rounding decisions of the fast path rest on exactly this.
    mpfr_t t, m;
    mpfr_init2(t, 20000); // 10^4995 holds exactly; the negative powers to far beyond 2^-128
    mpfr_init2(m, 200);
    for (int i = decimal_powers::kMinIndex; i <= decimal_powers::kMaxIndex; ++i) {
        const decimal_powers::Entry& e = decimal_powers::Pow10Step(i);
        mpfr_set_ui(t, 10, MPFR_RNDN);
        mpfr_pow_si(t, t, 27 * i, MPFR_RNDN);
        mpfr_mul_2si(t, t, -e.exp2, MPFR_RNDN);
        mpfr_set_ui(m, e.hi, MPFR_RNDN);
        mpfr_mul_2ui(m, m, 64, MPFR_RNDN);
        mpfr_add_ui(m, m, e.lo, MPFR_RNDN);
        EXPECT_TRUE(e.hi >> 63) << i;
        EXPECT_GE(mpfr_cmp(t, m), 0) << i;
        EXPECT_EQ(mpfr_cmp(t, m) == 0, e.exact) << i;
        mpfr_add_ui(m, m, 2, MPFR_RNDN);
        EXPECT_LT(mpfr_cmp(t, m), 0) << i;
    }
    mpfr_clear(t);
    mpfr_clear(m);
}

TEST(DecimalDigits, DigitsGuessedFromTheBinaryExponent)
{
    // The decimal exponent guess is exact over the whole range, subnormals included.
    for (int e = -16500; e <= 16500; ++e) {
        const long double l = e * 0.30102999566398119521373889472449302677L;
        EXPECT_EQ(decimal_detail::FloorLog10Pow2(e), int(std::floor(l))) << e;
    }
}

TEST(NumberTexts, SameAsBuiltAroundPrintf)
{
    SetUserLocale(QLocale::c());
    std::mt19937_64 rng(7);
    std::vector<Extended> values = {0.0L,
                                    -0.0L,
                                    std::numeric_limits<Extended>::infinity(),
                                    -std::numeric_limits<Extended>::infinity(),
                                    std::numeric_limits<Extended>::quiet_NaN(),
                                    std::numeric_limits<Extended>::denorm_min(),
                                    std::numeric_limits<Extended>::max(),
                                    0.00000005L,
                                    0.00000004999L,
                                    99999999999999.5L,
                                    99999999999999.4L,
                                    0.99999995L,
                                    9.99999995e-8L};
    for (int i = 0; i < 300000 / kThin; ++i) {
        Extended v;
        switch (i % 4) {
        case 0: // where fixed-7 keeps and drops digits: 10^-9 .. 10^15
            v = Encode(rng(), 16383 - 30 + int(rng() % 80));
            break;
        case 1: // binary fractions: halves of the 7th decimal and of the 14th digit
            v = std::ldexp(Extended(rng() % (u64(1) << (1 + rng() % 60))), -int(rng() % 64));
            break;
        case 2: // short decimals, as typed
            v = Extended(std::int64_t(rng() % 20000001) - 10000000) / std::pow(10.0L, Extended(rng() % 12));
            break;
        default: // anywhere printf is quick
            v = Encode(rng(), 16383 + int(rng() % 3001) - 1500);
        }
        values.push_back(rng() % 2 ? v : -v);
    }
    int failures = 0;
    for (Extended v : values) {
        const int nd = int(rng() % kMaxSignificantDigits) + 1;
        const std::string got[4] = {FloatToText(v, QLatin1Char('.')).toStdString(),
                                    FloatToText(v, QLatin1Char('.'), nd).toStdString(), FloatToFixed7(v).toStdString(),
                                    FloatToExp6(v).toStdString()};
        const std::string want[4] = {PlainGeneral(v, 15), PlainGeneral(v, nd), PlainFixed7(v), PlainExp6(v)};
        for (int k = 0; k < 4; ++k)
            if (got[k] != want[k] && ++failures <= 10)
                ADD_FAILURE() << "format " << k << " of " << double(v) << ": " << got[k] << " instead of " << want[k];
    }
    EXPECT_EQ(failures, 0);
}
