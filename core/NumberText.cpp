/*
 * Writes reals as text in three formats and reads text back into reals. The formatting functions
 * take decimal digits and an exponent e from RoundedDigits, read as 0.ddd times 10^e, and lay them
 * out in a TextBuffer. ParseFloatText trims a text and gives it to TryParse with one separator
 * after another until a try succeeds. CanBecomeFloatText asks that parser first and then walks the
 * text by the same grammar, so a change of the accepted form has to be made in both.
 */
#include "core/NumberText.h"
#include "core/AppLocale.h"
#include "core/DecimalDigits.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Texts are assembled in a small buffer and copied into the QString once.
class TextBuffer {
public:
    void Add(char c) { buf_[n_++] = char16_t(c); }
    void Add(QChar c) { buf_[n_++] = c.unicode(); }
    void Add(const char* s, int len)
    {
        for (int i = 0; i < len; ++i) buf_[n_++] = char16_t(s[i]);
    }
    void Zeros(int count)
    {
        for (int i = 0; i < count; ++i) buf_[n_++] = u'0';
    }
    // Digits come out lowest first, so they are gathered in d and written backwards. The do loop
    // gives "0" for 0; x must not be negative, and callers write the sign themselves.
    void Int(int x) // decimal exponent, |x| < 10^5
    {
        char d[8];
        int len = 0;
        do {
            d[len++] = char('0' + x % 10);
            x /= 10;
        } while (x > 0);
        while (len > 0) buf_[n_++] = char16_t(d[--len]);
    }
    QString Text() const { return QString(reinterpret_cast<const QChar*>(buf_), n_); }

private:
    char16_t buf_[96]; // the longest text: sign, 36 digits, separator, 15 zeros, exponent
    int n_ = 0;
};

int ClampDigits(int nd) { return nd < 1 ? 1 : (nd > kMaxSignificantDigits ? kMaxSignificantDigits : nd); }

QString SpecialText(Extended v)
{
    // NaN has to be tested first: it compares false with 0 and would otherwise come out as -INF.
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
    // The form is checked while the text is copied to ASCII, so strtold_l never gets what it would
    // accept beyond this form, such as "inf" or hexadecimal numbers.
    if (t[i] == '+' || t[i] == '-') a.append(char(t[i++].unicode()));
    int mant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        a.append(char(t[i++].unicode()));
        ++mant;
    }
    if (i < n && t[i] == sep) {
        a.append('.');
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            a.append(char(t[i++].unicode()));
            ++mant;
        }
    }
    if (mant == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        a.append('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) a.append(char(t[i++].unicode()));
        int ed = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            a.append(char(t[i++].unicode()));
            ++ed;
        }
        if (ed == 0) return false;
    }
    if (i != n) return false;
    char* end = nullptr;
    const Extended r = strtold_l(a.constData(), &end, CLocale());
    // A number too large for the format, such as 1e5000, becomes infinite and is refused. out is
    // written only after this check, which lets ParseFloatText try again with another separator.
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
    nd = ClampDigits(nd);
    char d[kMaxSignificantDigits];
    int e;
    RoundedDigits(v, nd, d, e);
    int k = nd;
    while (k > 1 && d[k - 1] == '0') --k;

    TextBuffer s;
    if (v < 0) s.Add('-');
    // 1E15 has e = 16 and takes the scientific form, while 0.0001 has e = -3 and is still written
    // in full. The exponent shown is e - 1, because one digit stands before the separator.
    if (e > 15 || e < -3) {
        s.Add(d[0]);
        if (k > 1) {
            s.Add(sep);
            s.Add(d + 1, k - 1);
        }
        s.Add('E');
        if (e - 1 < 0) s.Add('-');
        s.Int(e - 1 < 0 ? 1 - e : e - 1);
    } else if (e <= 0) {
        s.Add('0');
        s.Add(sep);
        s.Zeros(-e);
        s.Add(d, k);
    } else if (k <= e) {
        s.Add(d, k);
        s.Zeros(e - k);
    } else {
        s.Add(d, e);
        s.Add(sep);
        s.Add(d + e, k - e);
    }
    return s.Text();
}

QString IntToText(long long v) { return QString::number(v); }

QString FloatToFixed7(Extended v)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(v)) return SpecialText(v);
    TextBuffer zero;
    zero.Add('0');
    zero.Add(sep);
    zero.Zeros(7);
    if (v == 0) return zero.Text();
    char d[16];
    int e;
    RoundedDigits(v, 14, d, e);
    if (e > 14) return FloatToText(v, sep, 14); // 1e14 or more after rounding

    // Second rounding: keep the digits down to the 7th decimal.
    int keep = e + 7;
    // keep counts the digits down to the 7th decimal. Below 0 the value is under 0.00000001 and
    // even its first digit lies past the rounding place. The zero text has no sign, so -1E-9 loses
    // its minus.
    if (keep < 0) return zero.Text();
    if (keep == 0) {
        if (d[0] < '5') return zero.Text();
        d[0] = '1';
        keep = 1;
        ++e;
    } else if (keep < 14) {
        const bool up = d[keep] >= '5';
        if (up) {
            // The carry runs left through the nines. For 0.99999996, e = 0 and keep = 7: all seven
            // kept digits turn to 0 and i ends at -1.
            int i = keep - 1;
            while (i >= 0 && d[i] == '9') d[i--] = '0';
            if (i >= 0) {
                ++d[i];
            } else {
                // The carry left the first digit, so a 1 goes in front and e and keep grow by one:
                // the example now has e = 1 and prints as 1.0000000.
                for (int j = keep; j > 0; --j) d[j] = d[j - 1];
                d[0] = '1';
                ++e;
                ++keep;
            }
        }
    } else {
        // From e = 7 on, the 14 digits end at or before the 7th decimal: nothing is left to round,
        // and missing decimals become zeros below.
        keep = 14;
    }
    bool allZero = true;
    for (int i = 0; i < keep; ++i)
        if (d[i] != '0') allZero = false;
    if (allZero) return zero.Text();

    TextBuffer s;
    if (v < 0) s.Add('-');
    if (e <= 0) {
        s.Add('0');
    } else {
        for (int i = 0; i < e; ++i) s.Add(i < keep ? d[i] : '0');
    }
    s.Add(sep);
    for (int j = 1; j <= 7; ++j) {
        const int idx = e + j - 1; // digit index of the j-th decimal
        // idx is negative for the zeros right after the separator: 0.05 has e = -1, so j = 1 gives
        // -1 and a zero, and j = 2 gives the digit 5.
        s.Add(idx >= 0 && idx < keep ? d[idx] : '0');
    }
    return s.Text();
}

QString FloatToExp6(Extended v)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(v)) return SpecialText(v);
    char d[8];
    // With e = 1 a zero value gets the exponent 0 and prints as 0.00000E+0.
    int e = 1;
    if (v == 0) {
        std::memcpy(d, "000000", 6);
    } else {
        RoundedDigits(v, 6, d, e);
    }
    TextBuffer s;
    if (v < 0) s.Add('-');
    s.Add(d[0]);
    s.Add(sep);
    s.Add(d + 1, 5);
    s.Add('E');
    const int x = e - 1;
    s.Add(x < 0 ? '-' : '+');
    s.Int(x < 0 ? -x : x);
    return s.Text();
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
    // The locale's separator goes first, as it may be neither point nor comma. Then commas become
    // points, so "1,5" is also read where the locale has a point, while "1.234,5" turns into
    // "1.234.5" and is refused.
    if (TryParse(t, DecimalSeparator(), value)) return true;
    QString t2 = t;
    t2.replace(QLatin1Char(','), QLatin1Char('.'));
    if (TryParse(t2, QLatin1Char('.'), value)) return true;
    QString t3 = t2;
    t3.replace(QLatin1Char('.'), QLatin1Char(','));
    return TryParse(t3, QLatin1Char(','), value);
}

bool CanBecomeFloatText(const QString& text)
{
    Extended unused;
    if (ParseFloatText(text, unused)) return true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Blanks may lead; once the number has begun, a blank could only be followed by more
    // blanks, and the text before it was not accepted.
    while (i < n && text[i].unicode() <= 32) ++i;
    if (n - i > 4096) return false;
    const QChar sep = DecimalSeparator();
    const auto digit = [&](qsizetype k) { return text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    const auto isSep = [&](qsizetype k) {
        return text[k] == QLatin1Char('.') || text[k] == QLatin1Char(',') || text[k] == sep;
    };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int mant = 0;
    while (i < n && digit(i)) {
        ++i;
        ++mant;
    }
    if (i < n && isSep(i)) {
        ++i;
        while (i < n && digit(i)) {
            ++i;
            ++mant;
        }
    }
    if (i == n) return true; // "", "-", ".", "+,": digits may still come
    // Only an exponent after at least one mantissa digit can still grow into a number here, so "e"
    // and "1x" are refused.
    if (mant == 0 || (text[i] != QLatin1Char('e') && text[i] != QLatin1Char('E'))) return false;
    ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int ed = 0;
    while (i < n && digit(i)) {
        ++i;
        ++ed;
    }
    // With exponent digits the text is whole, and the parser refused it (out of range):
    // more digits only take the exponent further out.
    return i == n && ed == 0;
}

QString WidestGeneralText(QChar sep)
{
    // One digit before the separator and 14 after it make the default 15 of FloatToText; the two
    // have to change together.
    return QStringLiteral("-8") + sep + QString(14, QLatin1Char('8')) + QStringLiteral("E-8888");
}

QString WidestExp6Text(QChar sep) { return QStringLiteral("-8") + sep + QStringLiteral("88888E-8888"); }
