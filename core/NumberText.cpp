#include "core/NumberText.h"
#include "core/AppLocale.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// The value |v| (finite, non-zero) rounded to nd significant digits, halves away from zero,
// as 0.d1d2...dnd * 10^exp10. digits receives exactly nd ASCII digits.
void RoundedDigits(Extended v, int nd, char* digits, int& exp10)
{
    // nd + 5 correctly rounded digits decide the rounding at nd unless they read "...50000",
    // which may be an exact half or a value within a hair of it: then look much further.
    char buf[160];
    int len = std::snprintf(buf, sizeof buf, "%.*Le", nd + 4, std::fabs(v));
    char all[140];
    int n = 0;
    const char* p = buf;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9')
            all[n++] = *p;
    int x = (*p) ? std::atoi(p + 1) : 0;
    (void)len;

    bool up;
    if (std::memcmp(all + nd, "50000", 5) == 0) {
        char big[200];
        std::snprintf(big, sizeof big, "%.100Le", std::fabs(v));
        int m = 0;
        char d = '0';
        for (const char* q = big; *q && *q != 'e' && *q != 'E'; ++q)
            if (*q >= '0' && *q <= '9') {
                if (m == nd) { d = *q; break; }
                ++m;
            }
        up = d >= '5';
    } else {
        up = all[nd] >= '5';
    }
    std::memcpy(digits, all, nd);
    if (up) {
        int i = nd - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            for (int j = 1; j < nd; ++j) digits[j] = '0';
            ++x;
        }
    }
    exp10 = x + 1;
}

QString SpecialText(Extended v)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// One strict try of the accepted form with the given decimal separator.
bool TryParse(const QString& t, QChar sep, Extended& out)
{
    const int n = t.size();
    if (n == 0 || n > 4096) return false;
    QByteArray a;
    a.reserve(n);
    int i = 0;
    if (t[i] == '+' || t[i] == '-') a.append(char(t[i++].unicode()));
    int mant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') { a.append(char(t[i++].unicode())); ++mant; }
    if (i < n && t[i] == sep) {
        a.append('.');
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') { a.append(char(t[i++].unicode())); ++mant; }
    }
    if (mant == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        a.append('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) a.append(char(t[i++].unicode()));
        int ed = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') { a.append(char(t[i++].unicode())); ++ed; }
        if (ed == 0) return false;
    }
    if (i != n) return false;
    char* end = nullptr;
    const Extended r = strtold_l(a.constData(), &end, CLocale());
    if (end != a.constData() + a.size() || std::isinf(r) || std::isnan(r)) return false;
    out = r;
    return true;
}

} // namespace

QString TrimControl(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString FloatToText(Extended v) { return FloatToText(v, DecimalSeparator()); }

QString FloatToText(Extended v, QChar sep, int nd)
{
    if (!std::isfinite(v)) return SpecialText(v);
    if (v == 0) return QStringLiteral("0");
    char d[32];
    int e;
    RoundedDigits(v, nd, d, e);
    int k = nd;
    while (k > 1 && d[k - 1] == '0') --k;

    QString s;
    s.reserve(k + 8);
    if (v < 0) s += QLatin1Char('-');
    if (e > 15 || e < -3) {
        s += QLatin1Char(d[0]);
        if (k > 1) {
            s += sep;
            s += QLatin1String(d + 1, k - 1);
        }
        s += QLatin1Char('E');
        s += QString::number(e - 1);
    } else if (e <= 0) {
        s += QLatin1Char('0');
        s += sep;
        for (int i = 0; i < -e; ++i) s += QLatin1Char('0');
        s += QLatin1String(d, k);
    } else if (k <= e) {
        s += QLatin1String(d, k);
        for (int i = k; i < e; ++i) s += QLatin1Char('0');
    } else {
        s += QLatin1String(d, e);
        s += sep;
        s += QLatin1String(d + e, k - e);
    }
    return s;
}

QString IntToText(long long v) { return QString::number(v); }

QString FloatToFixed7(Extended v)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(v)) return SpecialText(v);
    QString zero = QStringLiteral("0") + sep + QStringLiteral("0000000");
    if (v == 0) return zero;
    char d[40];
    int e;
    RoundedDigits(v, 14, d, e);
    if (e > 14) return FloatToText(v, sep, 14);   // 1e14 or more after rounding

    // Second rounding: keep the digits down to the 7th decimal.
    int keep = e + 7;
    if (keep < 0) return zero;
    if (keep == 0) {
        if (d[0] < '5') return zero;
        d[0] = '1';
        keep = 1;
        ++e;
    } else if (keep < 14) {
        const bool up = d[keep] >= '5';
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d[i] == '9') d[i--] = '0';
            if (i >= 0) {
                ++d[i];
            } else {
                for (int j = keep; j > 0; --j) d[j] = d[j - 1];
                d[0] = '1';
                ++e;
                ++keep;
            }
        }
    } else {
        keep = 14;
    }
    bool allZero = true;
    for (int i = 0; i < keep; ++i)
        if (d[i] != '0') allZero = false;
    if (allZero) return zero;

    QString s;
    if (v < 0) s += QLatin1Char('-');
    if (e <= 0) {
        s += QLatin1Char('0');
    } else {
        for (int i = 0; i < e; ++i) s += QLatin1Char(i < keep ? d[i] : '0');
    }
    s += sep;
    for (int j = 1; j <= 7; ++j) {
        const int idx = e + j - 1;   // digit index of the j-th decimal
        s += QLatin1Char(idx >= 0 && idx < keep ? d[idx] : '0');
    }
    return s;
}

QString FloatToExp6(Extended v)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(v)) return SpecialText(v);
    char d[16];
    int e = 1;
    if (v == 0) {
        std::memcpy(d, "000000", 6);
    } else {
        RoundedDigits(v, 6, d, e);
    }
    QString s;
    if (v < 0) s += QLatin1Char('-');
    s += QLatin1Char(d[0]);
    s += sep;
    s += QLatin1String(d + 1, 5);
    s += QLatin1Char('E');
    const int x = e - 1;
    s += x < 0 ? QLatin1Char('-') : QLatin1Char('+');
    s += QString::number(x < 0 ? -x : x);
    return s;
}

bool ParseFloatText(const QString& text, Extended& value)
{
    // TryParse takes at most 4096 characters; a longer text (a whole file on one line) is
    // refused here, before the copies below could double or triple its memory.
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32) ++b;
    while (e > b && text[e - 1].unicode() <= 32) --e;
    if (e - b > 4096) return false;
    const QString t = TrimControl(text);
    if (t.isEmpty()) return false;
    if (TryParse(t, DecimalSeparator(), value)) return true;
    QString t2 = t;
    t2.replace(QLatin1Char(','), QLatin1Char('.'));
    if (TryParse(t2, QLatin1Char('.'), value)) return true;
    QString t3 = t2;
    t3.replace(QLatin1Char('.'), QLatin1Char(','));
    return TryParse(t3, QLatin1Char(','), value);
}
