#include "plot/GridLabelFormat.h"
#include "core/AppLocale.h"

#include <QByteArray>

#include <clocale>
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
            out += ch;   // not a conversion we format: kept as text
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
