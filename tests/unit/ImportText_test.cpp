// The text import without its dialog: each separator kind over small fixture files, the
// splitting of one line, and the cut at the largest table.
#include "core/AppLocale.h"
#include "io/TextFile.h"
#include "io/ImportText.h"

#include <QFile>
#include <gtest/gtest.h>
#include "support/RowName.h"

#include <utility>
#include <vector>

namespace {

QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(FITORA_TEST_DATA "/import/") + name);
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing fixture " << name.toStdString();
    return f.readAll();
}

std::string S(const QString& s) { return s.toStdString(); }

QString BadY(int n, const QString& text)
{
    return QStringLiteral("СОБЫТИЕ: Текст [") + text + QStringLiteral("] не является цифрой. ДЕЙСТВИЕ: Для точки ")
           + QString::number(n) + QStringLiteral(" присвоено значение Y равное НОЛЬ.");
}
QString BadX(int n, const QString& text)
{
    QString s = BadY(n, text);
    return s.replace(QStringLiteral("значение Y"), QStringLiteral("значение X"));
}

// The journal line of a skipped line (numbered from 1): what it held and why it is no point.
const QString kSkipped = QStringLiteral(" ДЕЙСТВИЕ: Строка пропущена, точка не создана.");
QString Blank(int line) { return QStringLiteral("СОБЫТИЕ: Строка %1 пуста.").arg(line) + kSkipped; }
QString NoPair(int line, const QString& text)
{
    return QStringLiteral("СОБЫТИЕ: Строка %1 [%2] не содержит пары чисел X и Y.").arg(line).arg(text) + kSkipped;
}
QString NotNumber(int line, const QString& text)
{
    return QStringLiteral("СОБЫТИЕ: Строка %1 [%2] не является числом.").arg(line).arg(text) + kSkipped;
}
QString Unpaired(int line, const QString& text)
{
    return QStringLiteral("СОБЫТИЕ: Строка %1 [%2]: значение X без значения Y.").arg(line).arg(text) + kSkipped;
}

using Pts = std::vector<std::pair<Extended, Extended>>;
const Pts kThree = {{1, 10}, {2, 20}, {3, 30}};

struct TImportCase {
    const char* File;
    TImportKind Kind;
    QString Other;   // text of the "other" separator edit
    bool Read;
    Pts Points;
    int Bad = 0;
    QStringList Journal = {};
};

void PrintTo(const TImportCase& row, std::ostream* os) { *os << row.File; }

class ImportFile : public ::testing::TestWithParam<TImportCase> {};

TEST_P(ImportFile, Fixture)
{
    SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
    const TImportCase& c = GetParam();
    const TImportRead r = ReadImportLines(BytesToLines(Fixture(QString::fromLatin1(c.File))), c.Kind,
                                          ImportSeparator(c.Kind, c.Other));
    EXPECT_EQ(r.Read, c.Read);
    EXPECT_FALSE(r.Cut);
    QStringList journal;
    for (const TJournalEntry& e : r.Journal) {
        journal << e.Text;
        EXPECT_FALSE(e.Status);   // body lines of the import's journal block
    }
    EXPECT_EQ(journal, c.Journal) << S(journal.join(QLatin1Char('\n')));
    EXPECT_EQ(r.BadLines, c.Bad);
    ASSERT_EQ(r.Points.size(), qsizetype(c.Points.size()));
    for (size_t k = 0; k < c.Points.size(); ++k) {
        EXPECT_EQ(r.Points[k].X, c.Points[k].first) << "point " << k;
        EXPECT_EQ(r.Points[k].Y, c.Points[k].second) << "point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportFile,
    ::testing::Values(
        TImportCase{"tab.txt", TImportKind::Tab, {}, true, kThree},
        // The third field is ignored; comma and point both read.
        TImportCase{"semicolon.txt", TImportKind::Semicolon, {}, true, {{1.5L, 2.5L}, {2, 20}, {3, 30}}},
        TImportCase{"paragraph6.txt", TImportKind::Paragraph, {}, true, kThree},
        // A value without its partner is named, not dropped in silence.
        TImportCase{"paragraph7.txt", TImportKind::Paragraph, {}, true, kThree, 1, {Unpaired(7, "99")}},
        TImportCase{"paragraph5.txt", TImportKind::Paragraph, {}, false, {}, 1, {Unpaired(5, "3")}},
        // A blank line among the pairs is skipped; the pairs after it keep their partners.
        TImportCase{"paragraph_empty_line.txt", TImportKind::Paragraph, {}, true, kThree, 1, {Blank(3)}},
        TImportCase{"ampersand.txt", TImportKind::Other, QStringLiteral("&"), true, kThree},
        TImportCase{"ampersand.txt", TImportKind::Other, QStringLiteral("  &  "), true, kThree},
        // A blank separator does not split "1&10"; no separator at all splits nothing.
        TImportCase{"ampersand.txt", TImportKind::Other, QStringLiteral(" "), false, {}, 3,
                    {NoPair(1, "1&10"), NoPair(2, "2 & 20"), NoPair(3, "3&30")}},
        TImportCase{"ampersand.txt", TImportKind::Other, QString(), false, {}, 3,
                    {NoPair(1, "1&10"), NoPair(2, "2 & 20"), NoPair(3, "3&30")}},
        // Two TABs are one separator.
        TImportCase{"two_tabs.txt", TImportKind::Tab, {}, true, {{1, 10}, {1, 2}, {3, 30}}},
        // Half a pair is no pair: two points remain, too few for a table.
        TImportCase{"semicolon_abc.txt", TImportKind::Semicolon, {}, false, {}, 1, {NoPair(1, "1;abc")}},
        TImportCase{"semicolon_empty_line.txt", TImportKind::Semicolon, {}, true, {{1, 10}, {3, 30}, {4, 40}}, 1,
                    {Blank(2)}},
        TImportCase{"tab_unsorted.txt", TImportKind::Tab, {}, true, {{3, 30}, {1, 10}, {2, 20}}},
        TImportCase{"tab_cr_no_final.txt", TImportKind::Tab, {}, true, kThree},
        // A byte-order mark is three Windows-1251 letters in front of the first number. Control
        // characters inside a quoted line (a TAB, the undefined byte 0x98) are shown as blanks.
        TImportCase{"tab_bom.txt", TImportKind::Tab, {}, false, {}, 1, {NoPair(1, QStringLiteral("п»ї1 10"))}},
        TImportCase{"tab_nul.txt", TImportKind::Tab, {}, false, {}},
        TImportCase{"tab_blanks.txt", TImportKind::Tab, {}, false, {}, 1, {NoPair(3, QStringLiteral("3 30 "))}},
        // A header, blank lines and a closing text around the data.
        TImportCase{"header_blank_trailing.txt", TImportKind::Semicolon, {}, true, kThree, 4,
                    {NoPair(1, "X;Y"), Blank(3), Blank(6), NoPair(7, QStringLiteral("Конец данных"))}},
        // Columns aligned with blanks and TABs; what follows the second separator is ignored.
        TImportCase{"blanks.txt", TImportKind::Other, QStringLiteral(" "), true, kThree},
        TImportCase{"blanks.txt", TImportKind::Tab, {}, true, kThree},
        // The wrong separator for the file: nothing is a pair.
        TImportCase{"tab.txt", TImportKind::Semicolon, {}, false, {}, 3,
                    {NoPair(1, "1 10"), NoPair(2, "2 20"), NoPair(3, "3 30")}},
        TImportCase{"tab.txt", TImportKind::Paragraph, {}, false, {}, 3,
                    {NotNumber(1, "1 10"), NotNumber(2, "2 20"), NotNumber(3, "3 30")}}),
    FixtureRowName<TImportCase>);

// Past the tenth, skipped lines share one journal line with their count and numbers.
TEST(ImportSkips, TenNamedThenOneLine)
{
    QStringList lines = {QStringLiteral("x;y")};
    for (int k = 0; k < 14; ++k) lines << QString();
    lines << QStringLiteral("1;10") << QStringLiteral("2;20") << QStringLiteral("end") << QStringLiteral("3;30");
    for (int k = 0; k < 3; ++k) lines << QStringLiteral("-");
    const TImportRead r = ReadImportLines(lines, TImportKind::Semicolon, QChar(u';'));
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(r.Points.size(), 3);
    EXPECT_EQ(r.BadLines, 19);
    ASSERT_EQ(r.Journal.size(), ImportSkipLinesShown + 1);
    EXPECT_EQ(S(r.Journal[0].Text), S(NoPair(1, "x;y")));
    EXPECT_EQ(S(r.Journal[9].Text), S(Blank(10)));
    EXPECT_EQ(S(r.Journal[10].Text), "СОБЫТИЕ: Еще строк без пары чисел X и Y: 9 (номера строк: 11-15, 18, 20-22). "
                                     "ДЕЙСТВИЕ: Строки пропущены, точки не созданы.");
}

// A file of garbage: the summary stays a line, however many lines are skipped.
TEST(ImportSkips, SummaryStaysShort)
{
    QStringList lines;
    for (int k = 0; k < 100000; ++k) lines << (k % 2 ? QStringLiteral("1;1") : QStringLiteral("a"));
    const TImportRead r = ReadImportLines(lines, TImportKind::Semicolon, QChar(u';'));
    EXPECT_EQ(r.BadLines, 50000);
    EXPECT_EQ(r.Pairs, 50000);
    ASSERT_EQ(r.Journal.size(), ImportSkipLinesShown + 1);
    EXPECT_LT(r.Journal.last().Text.size(), 600);
    EXPECT_TRUE(r.Journal.last().Text.contains(QStringLiteral(": 49990 ("))) << S(r.Journal.last().Text);
}

TEST(ImportLine, Split)
{
    struct {
        const char* Line;
        std::optional<QChar> Sep;
        const char* X;
        const char* Y;
    } const cases[] = {
        {"1\t10", u'\t', "1", "10"},
        {" 1 ; 2 ", u';', "1", "2"},
        {"1;2;3", u';', "1", "2"},
        {";2", u';', "", "2"},
        {"1;", u';', "1", ""},
        {"1\t\t2", u'\t', "1", "2"},     // a run of TABs and blanks is one separator
        {"1 \t 2  3", u'\t', "1", "2"},
        {" 1   2 ", u' ', "1", "2"},
        {"1&2", u' ', "1&2", ""},
        {"\t1\t2\t", u'\t', "1", "2"},   // TAB is a control character: trimmed at both ends
        {"1 2", std::nullopt, "1 2", ""},
        {"", u';', "", ""},
        {"\x01\x02 ", u';', "", ""},
    };
    for (const auto& c : cases) {
        QString x, y;
        SplitImportLine(QString::fromLatin1(c.Line), c.Sep, x, y);
        EXPECT_EQ(S(x), c.X) << c.Line;
        EXPECT_EQ(S(y), c.Y) << c.Line;
    }
}

TEST(ImportLine, SeparatorOfEachKind)
{
    EXPECT_EQ(ImportSeparator(TImportKind::Tab, QStringLiteral("x")), QChar(u'\t'));
    EXPECT_EQ(ImportSeparator(TImportKind::Semicolon, QString()), QChar(u';'));
    EXPECT_EQ(ImportSeparator(TImportKind::Other, QStringLiteral(" |/ ")), QChar(u'|'));
    // Blanks only: the blank separates; an empty text gives no separator.
    EXPECT_EQ(ImportSeparator(TImportKind::Other, QStringLiteral(" \t ")), QChar(u' '));
    EXPECT_FALSE(ImportSeparator(TImportKind::Other, QString()).has_value());
    EXPECT_FALSE(ImportSeparator(TImportKind::Paragraph, QStringLiteral("&")).has_value());
}

TEST(ImportLine, BothFieldsAreReadEvenWhenXFails)
{
    TGraphArr pts(1);
    TJournal j;
    EXPECT_FALSE(ParseImportLine(0, QStringLiteral("a;b"), QChar(u';'), pts, j));
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(S(j[0].Text), S(BadX(0, QStringLiteral("a"))));
    EXPECT_EQ(S(j[1].Text), S(BadY(0, QStringLiteral("b"))));
    // A point outside the table is never written.
    EXPECT_FALSE(ParseImportLine(5, QStringLiteral("1;2"), QChar(u';'), pts, j));
}

// A table numbers its points with 16 bits: a longer file is cut to the first 65,535 points,
// with a journal line that says so.
TEST(ImportLimits, CutAtTheLargestTable)
{
    QStringList lines;
    for (int k = 0; k < MaxTablePoints + 2; ++k) lines << QStringLiteral("%1\t%2").arg(k).arg(2 * k);
    TImportRead r = ReadImportLines(lines, TImportKind::Tab, QChar(u'\t'));
    EXPECT_TRUE(r.Read);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Pairs, 65537);
    ASSERT_EQ(r.Points.size(), 65535);
    EXPECT_EQ(r.Points.last().X, 65534);
    EXPECT_EQ(r.Points.last().Y, 2 * 65534);
    EXPECT_EQ(r.BadLines, 0);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(S(r.Journal[0].Text), "СОБЫТИЕ: Файл содержит точек больше максимального числа: 65537. ДЕЙСТВИЕ: "
                                    "Импортированы первые 65535 точек, остальные строки файла пропущены.");

    // Exactly full: no cut. Two lines per point: 131,072 lines are 65,536 points.
    lines.resize(MaxTablePoints);
    EXPECT_FALSE(ReadImportLines(lines, TImportKind::Tab, QChar(u'\t')).Cut);
    QStringList para(2 * (MaxTablePoints + 1), QStringLiteral("1"));
    r = ReadImportLines(para, TImportKind::Paragraph, std::nullopt);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Points.size(), 65535);
}

// A file with more lines than were built: the rest is not read, and the journal says so.
TEST(ImportLimits, LinesLeftUnread)
{
    const QStringList some(10, QStringLiteral("1;2"));
    const TImportRead r = ReadImportLines(some, TImportKind::Semicolon, QChar(u';'), 200000);
    EXPECT_TRUE(r.Read);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Points.size(), 10);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(S(r.Journal[0].Text), "СОБЫТИЕ: Файл содержит строк больше, чем может быть прочитано: 200000. ДЕЙСТВИЕ: "
                                    "Прочитаны первые 10 строк, остальные строки файла пропущены.");
}

} // namespace
