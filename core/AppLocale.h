#pragma once
// The user's locale: decimal separator, short date, long time. Settable for tests.
#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>

void SetUserLocale(const QLocale& loc);
QChar DecimalSeparator();
QString ShortDateText(const QDate& d);
QString LongTimeText(const QTime& t); // hours, minutes and seconds, no time zone
