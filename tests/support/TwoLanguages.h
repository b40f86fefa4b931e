#pragma once
// The same work in Russian and in English, and what the two must share: as many lines, the same
// numbers in each, and English in ASCII (the journal is written in Windows-1251).
#include "model/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

// The unit tests run without an application; the translators need one.
inline QCoreApplication& TranslatingApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fitora_unit_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    return *QCoreApplication::instance();
}

// English for the life of the object, Russian again after it.
class EnglishScope {
public:
    EnglishScope() { Switched = SetInterfaceLanguage(TranslatingApp(), InterfaceLanguage::English); }
    ~EnglishScope() { SetInterfaceLanguage(TranslatingApp(), InterfaceLanguage::Russian); }
    EnglishScope(const EnglishScope&) = delete;
    EnglishScope& operator=(const EnglishScope&) = delete;
    bool Switched = false;
};

// The same work done once in each language.
template <typename Result>
std::pair<Result, Result> InBothLanguages(const std::function<Result()>& work)
{
    TranslatingApp();
    Result russian = work();
    EnglishScope english;
    EXPECT_TRUE(english.Switched);
    return {std::move(russian), work()};
}

// The numbers of a text in order, without their signs (a Russian "ВИДА-1" is an English "FORM 1").
inline QStringList NumbersOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?(?:[eE][-+]?\\d+)?"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();) found.append(it.next().captured());
    return found;
}

inline bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t')) return false;
    return true;
}

// A Russian text and its English counterpart: as many lines, the same numbers in each line, the
// English in ASCII (its user's data here is ASCII too).
inline void ExpectCounterparts(const QString& russian, const QString& english, const std::string& where)
{
    SCOPED_TRACE(where + "\n  ru: " + russian.toStdString() + "\n  en: " + english.toStdString());
    EXPECT_EQ(russian.isEmpty(), english.isEmpty());
    const QStringList ru = russian.split(QLatin1Char('\n'));
    const QStringList en = english.split(QLatin1Char('\n'));
    ASSERT_EQ(ru.size(), en.size());
    for (qsizetype i = 0; i < ru.size(); ++i) EXPECT_EQ(NumbersOf(ru[i]), NumbersOf(en[i])) << "line " << i;
    EXPECT_TRUE(IsAscii(english));
}
