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

struct ImportCase {
    const char* File;
    SeparatorKind Kind;
    QString Other; // text of the "other" separator edit
    bool Read;
    Pts Points;
    int Bad = 0;
    QStringList Journal = {};
};

void PrintTo(const ImportCase& row, std::ostream* os) { *os << row.File; }

class ImportFile : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportFile, Fixture)
{
    SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
    const ImportCase& c = GetParam();
    const ImportRead r =
        ReadImportLines(BytesToLines(Fixture(QString::fromLatin1(c.File))), c.Kind, ImportSeparator(c.Kind, c.Other));
    EXPECT_EQ(r.Read, c.Read);
    EXPECT_FALSE(r.Cut);
    QStringList journal;
    for (const LoadJournalEntry& e : r.Journal) {
        journal << e.Text;
        EXPECT_FALSE(e.Status); // body lines of the import's journal block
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
        ImportCase{"tab.txt", SeparatorKind::Tab, {}, true, kThree},
        // The third field is ignored; comma and point both read.
        ImportCase{"semicolon.txt", SeparatorKind::Semicolon, {}, true, {{1.5L, 2.5L}, {2, 20}, {3, 30}}},
        ImportCase{"paragraph6.txt", SeparatorKind::Paragraph, {}, true, kThree},
        // A value without its partner is named, not dropped in silence.
        ImportCase{"paragraph7.txt", SeparatorKind::Paragraph, {}, true, kThree, 1, {Unpaired(7, "99")}},
        ImportCase{"paragraph5.txt", SeparatorKind::Paragraph, {}, false, {}, 1, {Unpaired(5, "3")}},
        // A blank line among the pairs is skipped; the pairs after it keep their partners.
        ImportCase{"paragraph_empty_line.txt", SeparatorKind::Paragraph, {}, true, kThree, 1, {Blank(3)}},
        ImportCase{"ampersand.txt", SeparatorKind::Other, QStringLiteral("&"), true, kThree},
        ImportCase{"ampersand.txt", SeparatorKind::Other, QStringLiteral("  &  "), true, kThree},
        // A blank separator does not split "1&10"; no separator at all splits nothing.
        ImportCase{"ampersand.txt",
                   SeparatorKind::Other,
                   QStringLiteral(" "),
                   false,
                   {},
                   3,
                   {NoPair(1, "1&10"), NoPair(2, "2 & 20"), NoPair(3, "3&30")}},
        ImportCase{"ampersand.txt",
                   SeparatorKind::Other,
                   QString(),
                   false,
                   {},
                   3,
                   {NoPair(1, "1&10"), NoPair(2, "2 & 20"), NoPair(3, "3&30")}},
        // Two TABs are one separator.
        ImportCase{"two_tabs.txt", SeparatorKind::Tab, {}, true, {{1, 10}, {1, 2}, {3, 30}}},
        // Half a pair is no pair: two points remain, too few for a table.
        ImportCase{"semicolon_abc.txt", SeparatorKind::Semicolon, {}, false, {}, 1, {NoPair(1, "1;abc")}},
        ImportCase{
            "semicolon_empty_line.txt", SeparatorKind::Semicolon, {}, true, {{1, 10}, {3, 30}, {4, 40}}, 1, {Blank(2)}},
        ImportCase{"tab_unsorted.txt", SeparatorKind::Tab, {}, true, {{3, 30}, {1, 10}, {2, 20}}},
        ImportCase{"tab_cr_no_final.txt", SeparatorKind::Tab, {}, true, kThree},
        // A byte-order mark is three Windows-1251 letters in front of the first number. Control
        // characters inside a quoted line (a TAB, the undefined byte 0x98) are shown as blanks.
        ImportCase{"tab_bom.txt", SeparatorKind::Tab, {}, false, {}, 1, {NoPair(1, QStringLiteral("п»ї1 10"))}},
        // A NUL is read past: trimmed at the end of a line, and inside a value it spoils only
        // that line, which is named.
        ImportCase{"tab_nul.txt", SeparatorKind::Tab, {}, true, kThree},
        ImportCase{"tab_nul_inside.txt",
                   SeparatorKind::Tab,
                   {},
                   true,
                   {{1, 10}, {3, 30}, {4, 40}},
                   1,
                   {NoPair(2, QStringLiteral("2 2 0"))}},
        ImportCase{"tab_blanks.txt", SeparatorKind::Tab, {}, false, {}, 1, {NoPair(3, QStringLiteral("3 30 "))}},
        // A header, blank lines and a closing text around the data.
        ImportCase{"header_blank_trailing.txt",
                   SeparatorKind::Semicolon,
                   {},
                   true,
                   kThree,
                   4,
                   {NoPair(1, "X;Y"), Blank(3), Blank(6), NoPair(7, QStringLiteral("Конец данных"))}},
        // Columns aligned with blanks and TABs; what follows the second separator is ignored.
        ImportCase{"blanks.txt", SeparatorKind::Other, QStringLiteral(" "), true, kThree},
        ImportCase{"blanks.txt", SeparatorKind::Tab, {}, true, kThree},
        // The wrong separator for the file: nothing is a pair.
        ImportCase{"tab.txt",
                   SeparatorKind::Semicolon,
                   {},
                   false,
                   {},
                   3,
                   {NoPair(1, "1 10"), NoPair(2, "2 20"), NoPair(3, "3 30")}},
        ImportCase{"tab.txt",
                   SeparatorKind::Paragraph,
                   {},
                   false,
                   {},
                   3,
                   {NotNumber(1, "1 10"), NotNumber(2, "2 20"), NotNumber(3, "3 30")}}),
    FixtureRowName<ImportCase>);

// Past the tenth, skipped lines share one journal line with their count and numbers.
TEST(ImportSkips, TenNamedThenOneLine)
{
    QStringList lines = {QStringLiteral("x;y")};
    for (int k = 0; k < 14; ++k) lines << QString();
    lines << QStringLiteral("1;10") << QStringLiteral("2;20") << QStringLiteral("end") << QStringLiteral("3;30");
    for (int k = 0; k < 3; ++k) lines << QStringLiteral("-");
    const ImportRead r = ReadImportLines(lines, SeparatorKind::Semicolon, QChar(u';'));
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(r.Points.size(), 3);
    EXPECT_EQ(r.BadLines, 19);
    ASSERT_EQ(r.Journal.size(), ImportSkipLinesShown + 1);
    EXPECT_EQ(S(r.Journal[0].Text), S(NoPair(1, "x;y")));
    EXPECT_EQ(S(r.Journal[9].Text), S(Blank(10)));
    EXPECT_EQ(
        S(r.Journal[10].Text),
        "СОБЫТИЕ: Еще строк без пары чисел X и Y: 9 (номера строк: 11-15, 18, 20-22). ДЕЙСТВИЕ: Строки пропущены, точки не созданы.");
}

// A file of garbage: the summary stays a line, however many lines are skipped.
TEST(ImportSkips, SummaryStaysShort)
{
    QStringList lines;
    for (int k = 0; k < 100000; ++k) lines << (k % 2 ? QStringLiteral("1;1") : QStringLiteral("a"));
    const ImportRead r = ReadImportLines(lines, SeparatorKind::Semicolon, QChar(u';'));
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
        {"1\t\t2", u'\t', "1", "2"}, // a run of TABs and blanks is one separator
        {"1 \t 2  3", u'\t', "1", "2"},
        {" 1   2 ", u' ', "1", "2"},
        {"1&2", u' ', "1&2", ""},
        {"\t1\t2\t", u'\t', "1", "2"}, // TAB is a control character: trimmed at both ends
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
    EXPECT_EQ(ImportSeparator(SeparatorKind::Tab, QStringLiteral("x")), QChar(u'\t'));
    EXPECT_EQ(ImportSeparator(SeparatorKind::Semicolon, QString()), QChar(u';'));
    EXPECT_EQ(ImportSeparator(SeparatorKind::Other, QStringLiteral(" |/ ")), QChar(u'|'));
    // Blanks only: the blank separates; an empty text gives no separator.
    EXPECT_EQ(ImportSeparator(SeparatorKind::Other, QStringLiteral(" \t ")), QChar(u' '));
    EXPECT_FALSE(ImportSeparator(SeparatorKind::Other, QString()).has_value());
    EXPECT_FALSE(ImportSeparator(SeparatorKind::Paragraph, QStringLiteral("&")).has_value());
}

TEST(ImportLine, BothFieldsAreReadEvenWhenXFails)
{
    PointTable pts(1);
    LoadJournal j;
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
    ImportRead r = ReadImportLines(lines, SeparatorKind::Tab, QChar(u'\t'));
    EXPECT_TRUE(r.Read);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Pairs, 65537);
    ASSERT_EQ(r.Points.size(), 65535);
    EXPECT_EQ(r.Points.last().X, 65534);
    EXPECT_EQ(r.Points.last().Y, 2 * 65534);
    EXPECT_EQ(r.BadLines, 0);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(
        S(r.Journal[0].Text),
        "СОБЫТИЕ: Файл содержит точек больше максимального числа: 65537. ДЕЙСТВИЕ: Импортированы первые 65535 точек, остальные строки файла пропущены.");

    // Exactly full: no cut. Two lines per point: 131,072 lines are 65,536 points.
    lines.resize(MaxTablePoints);
    EXPECT_FALSE(ReadImportLines(lines, SeparatorKind::Tab, QChar(u'\t')).Cut);
    QStringList para(2 * (MaxTablePoints + 1), QStringLiteral("1"));
    r = ReadImportLines(para, SeparatorKind::Paragraph, std::nullopt);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Points.size(), 65535);
}

// A file with more lines than were built: the rest is not read, and the journal says so.
TEST(ImportLimits, LinesLeftUnread)
{
    const QStringList some(10, QStringLiteral("1;2"));
    const ImportRead r = ReadImportLines(some, SeparatorKind::Semicolon, QChar(u';'), 200000);
    EXPECT_TRUE(r.Read);
    EXPECT_TRUE(r.Cut);
    EXPECT_EQ(r.Points.size(), 10);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(
        S(r.Journal[0].Text),
        "СОБЫТИЕ: Файл содержит строк больше, чем может быть прочитано: 200000. ДЕЙСТВИЕ: Прочитаны первые 10 строк, остальные строки файла пропущены.");
}

} // namespace
