#include "plot/GridLabelFormat.h"
#include "core/AppLocale.h"

#include <QByteArray>

#include <clocale>
#include <algorithm>
#include <cmath>
#include <cstdio>

QString FormatGridValue(const QString& format, Extended v)
{
    // Only one conversion of a real ([flags][width][.precision] f, e or g) is passed to the C
    // library, rebuilt by us: the format text itself never reaches printf.
    QString out;
    bool used = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        QByteArray conv("%");
        while (j < n && QStringLiteral("-+ #0").contains(format[j])) conv += char(format[j++].unicode());
        int width = 0, prec = -1;
        while (j < n && format[j].isDigit() && width < 100) width = width * 10 + format[j++].digitValue();
        if (j < n && format[j] == QLatin1Char('.')) {
            prec = 0;
            ++j;
            while (j < n && format[j].isDigit() && prec < 100) prec = prec * 10 + format[j++].digitValue();
        }
        if (used || j >= n || !QStringLiteral("fFeEgG").contains(format[j]) || width > 99 || prec > 99) {
            out += ch; // not a conversion we format: kept as text
            continue;
        }
        if (width > 0) conv += QByteArray::number(width);
        if (prec >= 0) conv += '.' + QByteArray::number(prec);
        conv += 'L';
        conv += char(format[j].unicode());
        const int len = std::snprintf(nullptr, 0, conv.constData(), v);
        QByteArray buf(len > 0 ? len + 1 : 1, '\0');
        if (len > 0) std::snprintf(buf.data(), size_t(buf.size()), conv.constData(), v);
        QString num = QString::fromLatin1(buf.constData());
        const char* point = std::localeconv()->decimal_point;
        const QString cPoint = QString::fromLatin1(point && *point ? point : ".");
        num.replace(cPoint, QString(DecimalSeparator()));
        out += num;
        used = true;
        i = j;
    }
    return out;
}

namespace {

// The format with the precision of its fixed-point conversion set to `need` (only raised when
// `raiseOnly`); other formats as they are.
QString WithPrecision(const QString& format, int need, bool raiseOnly)
{
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (format[i] != QLatin1Char('%')) continue;
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && QStringLiteral("-+ #0").contains(format[j])) ++j;
        while (j < n && format[j].isDigit()) ++j;
        qsizetype precFrom = j, precTo = j;
        int prec = 6;
        if (j < n && format[j] == QLatin1Char('.')) {
            ++j;
            precFrom = j;
            prec = 0;
            while (j < n && format[j].isDigit()) prec = std::min(prec * 10 + format[j++].digitValue(), 100);
            precTo = j;
        }
        if (j >= n || (format[j] != QLatin1Char('f') && format[j] != QLatin1Char('F'))) return format;
        if (prec == need || (raiseOnly && prec > need)) return format;
        QString out = format;
        const QString digits = QString::number(need);
        if (precFrom == precTo && (precFrom == 0 || format[precFrom - 1] != QLatin1Char('.')))
            out.replace(precFrom, 0, QLatin1Char('.') + digits);
        else
            out.replace(precFrom, precTo - precFrom, digits);
        return out;
    }
    return format;
}

} // namespace

QString GridFormatForStep(const QString& format, Extended step)
{
    if (!(step > 0) || !std::isfinite(step)) return format;
    // Values step apart differ once rounded to d decimals when 10^-d does not exceed step.
    const int need = std::clamp(int(std::ceil(-std::log10(step) - 1e-9L)), 0, 30);
    return WithPrecision(format, need, true);
}

QString GridFormatWithDecimals(const QString& format, int decimals)
{
    return WithPrecision(format, std::clamp(decimals, 0, 30), false);
}

namespace {
Extended PowerOfTen(int e)
{
    Extended p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    return p;
}
} // namespace

Extended RoundStep::Value() const { return Times(1); }

Extended RoundStep::Times(Extended k) const
{
    // 10^e is exact up to 10^27; a division by it rounds once, a product by 10^-e twice.
    if (Exponent >= 0) return k * Extended(Mantissa) * PowerOfTen(std::min(Exponent, 4900));
    if (Exponent >= -27) return k * Extended(Mantissa) / PowerOfTen(-Exponent);
    return k * Extended(Mantissa) * std::pow(10.0L, Extended(Exponent));
}

RoundStep RoundGridStep(Extended least)
{
    RoundStep s;
    if (!(least > 0) || !std::isfinite(least)) return s;
    s.Exponent = int(std::floor(std::log10(least)));
    for (;;) {
        for (const int m : {1, 2, 5}) {
            s.Mantissa = m;
            // A hair of slack: a step that is round already stays as it is.
            if (s.Value() >= least * (1 - 1e-12L)) return s;
        }
        ++s.Exponent;
    }
}

std::vector<Extended> RoundGridPositions(const RoundStep& step, Extended lo, Extended hi, Extended skip, int count)
{
    std::vector<Extended> out;
    const Extended unit = step.Value();
    if (!(unit > 0) || !(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
    for (Extended k = std::floor(lo / unit); out.size() <= size_t(std::max(count, 0)); ++k) {
        const Extended v = step.Times(k);
        if (v >= hi) break;
        if (v > lo && v != skip) out.push_back(v);
        if (step.Times(k + 1) == v) break; // the step no longer moves: nothing more to find
    }
    return out;
}
