#include "core/AppLocale.h"
#include <QRegularExpression>

namespace {
QLocale& Current()
{
    // The user's locale, process-wide like Qt's own default; tests set theirs with SetUserLocale.
    static QLocale loc = QLocale::system();
    return loc;
}
QString& TimeFormat()
{
    // A cache: the long time format is worked out once per locale, not on every journal line.
    static QString fmt;
    return fmt;
}
} // namespace

void SetUserLocale(const QLocale& loc)
{
    Current() = loc;
    TimeFormat().clear();
}

QChar DecimalSeparator()
{
    const QString p = Current().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.at(0);
}

QString ShortDateText(const QDate& d) { return Current().toString(d, QLocale::ShortFormat); }

QString LongTimeText(const QTime& t)
{
    QString& fmt = TimeFormat();
    if (fmt.isEmpty()) {
        // The long format carries the time zone ("t"); the journal shows only the clock.
        fmt = Current().timeFormat(QLocale::LongFormat);
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
        fmt.replace(zone, QStringLiteral(" "));
        fmt = fmt.trimmed();
        if (fmt.isEmpty()) fmt = QStringLiteral("HH:mm:ss");
    }
    return Current().toString(t, fmt);
}
