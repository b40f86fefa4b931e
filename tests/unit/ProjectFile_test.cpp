// The project file: what a load of each small fixture file does, the writer's exact bytes,
// round trips, the order of a sort, and the limits of a 16-bit point count.
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "io/ProjectFile.h"

#include <QFile>
#include <gtest/gtest.h>
#include "support/RowName.h"

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(FITORA_TEST_DATA "/project/") + name);
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing fixture " << name.toStdString();
    return f.readAll();
}

std::string S(const QString& s) { return s.toStdString(); }

const QString kFewLines =
    QStringLiteral("СОБЫТИЕ: Число строк файла меньше минимального числа. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.");
const QString kBadKeys = QStringLiteral(
    "СОБЫТИЕ: Некорректны (или отсутствуют) ключи PROGRAMM,PROJECT либо их значения. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.");
const QString kNewDesc = QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ");

using Pts = std::vector<std::pair<Extended, Extended>>;
const Pts kBody = {{1, 10}, {2, 20}, {3, 30}};

struct LoadCase {
    const char* File;
    ProjectRead::LoadVerdict Verdict;
    QString Desc;
    Pts Points;
    int Bad = 0;
    int BadValues = 0;
    QStringList Journal = {};
};

void PrintTo(const LoadCase& row, std::ostream* os) { *os << row.File; }

class ProjectLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ProjectLoad, Fixture)
{
    SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
    const LoadCase& c = GetParam();
    const ProjectRead r = ReadProjectLines(BytesToLines(Fixture(QString::fromLatin1(c.File))));
    EXPECT_EQ(r.Verdict, c.Verdict);
    QStringList journal;
    for (const LoadJournalEntry& e : r.Journal) journal << e.Text;
    EXPECT_EQ(journal, c.Journal) << S(journal.join(QLatin1Char('\n')));
    if (c.Verdict != ProjectRead::Accepted) {
        EXPECT_TRUE(r.Points.isEmpty());
        return;
    }
    EXPECT_EQ(S(r.Description), S(c.Desc));
    ASSERT_EQ(r.Points.size(), qsizetype(c.Points.size()));
    for (size_t k = 0; k < c.Points.size(); ++k) {
        EXPECT_EQ(r.Points[k].X, c.Points[k].first) << "point " << k;
        EXPECT_EQ(r.Points[k].Y, c.Points[k].second) << "point " << k;
    }
    EXPECT_EQ(r.BadLines, c.Bad);
    EXPECT_EQ(r.BadValues, c.BadValues);
    EXPECT_EQ(r.XTexts.size(), r.Points.size());
    EXPECT_EQ(r.YTexts.size(), r.Points.size());
}

const QString kStrayLong = QStringLiteral(
    "СОБЫТИЕ: Для точки данных [1] ожидались ключи X1 и Y1. Однако анализ обнаружил ключи Z и X1. ДЕЙСТВИЕ: Файловая строка № 4 игнорирована.");

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectLoad,
    ::testing::Values(
        LoadCase{"new_table.tf1", ProjectRead::Accepted, kNewDesc, {{1, 0}, {2, 0}, {3, 0}}},
        LoadCase{"seven_lines.tf1", ProjectRead::TooFewLines, {}, {}, 0, 0, {kFewLines}},
        LoadCase{"key_trailing_blank.tf1", ProjectRead::BadKeys, {}, {}, 0, 0, {kBadKeys}},
        LoadCase{"key_lower_case.tf1", ProjectRead::BadKeys, {}, {}, 0, 0, {kBadKeys}},
        LoadCase{"project_blank_before_eq.tf1", ProjectRead::BadKeys, {}, {}, 0, 0, {kBadKeys}},
        LoadCase{"project_a_eq_b.tf1", ProjectRead::Accepted, QStringLiteral("a=b"), kBody},
        LoadCase{"project_empty.tf1", ProjectRead::Accepted, QString(), kBody},
        // A last X line without its Y line is named and counted, not dropped in silence.
        LoadCase{
            "unpaired_last.tf1",
            ProjectRead::Accepted,
            QStringLiteral("Проба"),
            kBody,
            1,
            0,
            {QStringLiteral(
                "СОБЫТИЕ: Последняя строка файла [X3=4] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № 8 игнорирована.")}},
        LoadCase{"one_stray.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), kBody, 1, 0, {kStrayLong}},
        // The line count promised four points; the file holds three, and so does the table.
        LoadCase{
            "two_stray.tf1",
            ProjectRead::Accepted,
            QStringLiteral("Проба"),
            kBody,
            2,
            0,
            {QStringLiteral(
                 "СОБЫТИЕ: Для точки данных [1] ожидались ключи X1 и Y1. Однако анализ обнаружил ключи Z и W. ДЕЙСТВИЕ: Файловая строка № 4 игнорирована."),
             QStringLiteral(
                 "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № 5 игнорирована.")}},
        // Two pairs are too few for a table: the load is refused rather than padded with a point.
        LoadCase{
            "lower_case_x.tf1",
            ProjectRead::TooFewPoints,
            {},
            {},
            0,
            0,
            {QStringLiteral(
                 "СОБЫТИЕ: Для точки данных [0] ожидались ключи X0 и Y0. Однако анализ обнаружил ключи x0 и Y0. ДЕЙСТВИЕ: Файловая строка № 2 игнорирована."),
             QStringLiteral(
                 "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. ДЕЙСТВИЕ: Файловая строка № 3 игнорирована."),
             QStringLiteral(
                 "СОБЫТИЕ: В файле прочитано пар X и Y: 2, а таблица содержит не меньше 3 точек. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.")}},
        LoadCase{"names_unchecked.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), {{1, 10}, {2, 20}, {3, 30}}},
        LoadCase{
            "blanks_comma_point.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), {{1.5L, 2.5L}, {2, 20}, {3, 30}}},
        LoadCase{
            "abc_value.tf1",
            ProjectRead::Accepted,
            QStringLiteral("Проба"),
            {{0, 10}, {2, 20}, {3, 30}},
            0,
            1,
            {QStringLiteral(
                "СОБЫТИЕ: Текст [abc] не является цифрой. ДЕЙСТВИЕ: Для точки 0 присвоено значение X равное НОЛЬ.")}},
        LoadCase{"lf.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), kBody},
        LoadCase{"cr.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), kBody},
        LoadCase{"mixed_ends_no_final.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), kBody},
        // LF followed by CR is two line ends: the empty line after the key line breaks the header.
        LoadCase{"lf_cr.tf1", ProjectRead::BadKeys, {}, {}, 0, 0, {kBadKeys}},
        LoadCase{"bom.tf1", ProjectRead::BadKeys, {}, {}, 0, 0, {kBadKeys}},
        // A NUL is read past: one at the start of a line is trimmed as a control character, one
        // inside a value makes that value unreadable, and every line after it is read or named.
        LoadCase{"nul_inside.tf1", ProjectRead::Accepted, QStringLiteral("Проба"), kBody},
        LoadCase{"nul_before_point.tf1",
                 ProjectRead::Accepted,
                 QStringLiteral("Проба"),
                 {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}, {8, 80}}},
        LoadCase{
            "nul_value.tf1",
            ProjectRead::Accepted,
            QStringLiteral("Проба"),
            {{1, 10}, {2, 0}, {3, 30}},
            0,
            1,
            {QStringLiteral(
                "СОБЫТИЕ: Текст [2 0] не является цифрой. ДЕЙСТВИЕ: Для точки 1 присвоено значение Y равное НОЛЬ.")}},
        LoadCase{
            "nul_tail.tf1",
            ProjectRead::Accepted,
            QStringLiteral("Проба"),
            kBody,
            2,
            0,
            {QStringLiteral(
                 "СОБЫТИЕ: Для точки данных [3] ожидались ключи X3 и Y3. Однако анализ обнаружил ключи  и X9. ДЕЙСТВИЕ: Файловая строка № 8 игнорирована."),
             QStringLiteral(
                 "СОБЫТИЕ: Последняя строка файла [X9=1] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № 9 игнорирована.")}},
        LoadCase{"cp1251_0x98.tf1",
                 ProjectRead::Accepted,
                 QStringLiteral("Без \u0098 №"),
                 {{0.5L, -1.25E-7L}, {2, 1E20L}, {3, -0.001L}}}),
    FixtureRowName<LoadCase>);

TEST(ProjectLoad, CellTextsAreTheFileTexts)
{
    const ProjectRead r = ReadProjectLines(BytesToLines(Fixture(QStringLiteral("blanks_comma_point.tf1"))));
    EXPECT_EQ(S(r.XTexts[0]), " 1,5 ");
    EXPECT_EQ(S(r.YTexts[0]), "2.5");
    const ProjectRead bad = ReadProjectLines(BytesToLines(Fixture(QStringLiteral("abc_value.tf1"))));
    EXPECT_EQ(S(bad.XTexts[0]), "ERR[abc]");
    EXPECT_EQ(S(bad.YTexts[0]), "10");
}

// What a save over the file would lose: the values read as 0 for want of a number, each marked
// at its point and axis, and the file's lines no point holds.
TEST(ProjectLoad, UnreadValuesAndLostLines)
{
    const ProjectRead bad = ReadProjectLines(BytesToLines(Fixture(QStringLiteral("abc_value.tf1"))));
    EXPECT_EQ(bad.Unread, (QVector<uint8_t>{UnreadX, 0, 0}));
    EXPECT_EQ(bad.LostLines, 0);
    const ProjectRead stray = ReadProjectLines(BytesToLines(Fixture(QStringLiteral("two_stray.tf1"))));
    EXPECT_EQ(stray.Unread, (QVector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(stray.LostLines, 2);
    const QStringList both = {QStringLiteral("PROGRAMM=FITORA02"),
                              QStringLiteral("PROJECT="),
                              QStringLiteral("X0=1"),
                              QStringLiteral("Y0=q"),
                              QStringLiteral("stray"),
                              QStringLiteral("X1=w"),
                              QStringLiteral("Y1=e"),
                              QStringLiteral("X2=3"),
                              QStringLiteral("Y2=4"),
                              QStringLiteral("X3=5")};
    const ProjectRead r = ReadProjectLines(both);
    EXPECT_EQ(r.Unread, (QVector<uint8_t>{UnreadY, UnreadX | UnreadY, 0}));
    EXPECT_EQ(r.BadValues, 3);
    // The stray line and the unpaired last one, both counted as skipped.
    EXPECT_EQ(r.LostLines, 2);
    EXPECT_EQ(r.BadLines, 2);
}

TEST(ProjectLoad, ReadingPastTheEndIsARejectedPair)
{
    const QStringList lines = {QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=")};
    LoadJournal j;
    EXPECT_FALSE(VerifyXYFormatTF1(lines, 1, 0, 0, j));
    EXPECT_FALSE(VerifyXYFormatTF1(lines, 5, 0, 3, j));
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(
        S(j[0].Text),
        "СОБЫТИЕ: Для точки данных [0] ожидались ключи X0 и Y0. Однако анализ обнаружил ключи PROJECT и . ДЕЙСТВИЕ: Файловая строка № 1 игнорирована.");
}

// A file written from a new table is byte for byte the example file.
TEST(ProjectWrite, NewTableIsTheExampleFile)
{
    const PointTable t{{1, 0}, {2, 0}, {3, 0}};
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')})
        EXPECT_EQ(LinesToBytes(ProjectFileLines(kNewDesc, t, sep)), Fixture(QStringLiteral("new_table.tf1")));
}

TEST(ProjectWrite, LoadAndSaveKeepsTheBytes)
{
    // Values already in the general format, a Cyrillic description and the undefined byte 0x98.
    const QByteArray in = Fixture(QStringLiteral("cp1251_0x98.tf1"));
    const ProjectRead r = ReadProjectLines(BytesToLines(in));
    ASSERT_TRUE(r.IsAccepted());
    EXPECT_EQ(LinesToBytes(ProjectFileLines(r.Description, r.Points, QLatin1Char(','))), in);
}

TEST(ProjectWrite, DescriptionStaysOnOneLine)
{
    const QString desc = QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c=d");
    const QStringList lines = ProjectFileLines(desc, PointTable{{1, 0}, {2, 0}, {3, 0}}, QLatin1Char(','));
    EXPECT_EQ(S(lines[1]), "PROJECT=a  b c=d");
    const ProjectRead r = ReadProjectLines(BytesToLines(LinesToBytes(lines)));
    EXPECT_TRUE(r.IsAccepted());
    EXPECT_EQ(r.BadLines, 0);
    EXPECT_EQ(r.Points.size(), 3);
}

// Saving and loading again gives every value to 15 significant digits, and a second save
// writes the same bytes.
TEST(ProjectWrite, RoundTripTo15Digits)
{
    PointTable pts = {{1.0L / 3, -2.0L / 3 * 1e-5L},
                      {123456789012345678.0L, 1e-300L},
                      {-1e4000L, 6.02214076e23L},
                      {0.1L, 9.9999999999999995E15L},
                      {1e-4L, 9.99999e-5L},
                      {-0.0L, 1.18973149535723176502e4932L},
                      {3.64519953188247460253e-4951L, 5e-324L}};
    std::mt19937_64 rng(20240517);
    std::uniform_real_distribution<double> mant(-10, 10);
    std::uniform_int_distribution<int> ex(-60, 60);
    for (int k = 0; k < 500; ++k)
        pts.append(
            {Extended(mant(rng)) * std::pow(10.0L, ex(rng)), Extended(mant(rng)) / 7.0L * std::pow(10.0L, ex(rng))});
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SetUserLocale(sep == QLatin1Char(',') ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
        const QByteArray bytes = LinesToBytes(ProjectFileLines(QStringLiteral("круг"), pts, sep));
        const ProjectRead r = ReadProjectLines(BytesToLines(bytes));
        ASSERT_TRUE(r.IsAccepted());
        ASSERT_EQ(r.Points.size(), pts.size());
        EXPECT_EQ(r.BadValues, 0);
        for (qsizetype k = 0; k < pts.size(); ++k) {
            for (int axis = 0; axis < 2; ++axis) {
                const Extended v = axis ? pts[k].Y : pts[k].X;
                const Extended w = axis ? r.Points[k].Y : r.Points[k].X;
                EXPECT_EQ(S(FloatToText(w, sep)), S(FloatToText(v, sep))) << "point " << k;
                if (std::fabs(v) > 1e-4900L) { // below that the format holds fewer digits
                    EXPECT_LE(std::fabs(w - v), 5e-15L * std::fabs(v)) << "point " << k;
                }
            }
        }
        EXPECT_EQ(LinesToBytes(ProjectFileLines(r.Description, r.Points, sep)), bytes);
    }
}

TEST(ProjectCaption, NameOrNoName)
{
    EXPECT_EQ(S(ProjectCaption(QString())), " Fitora:  NoName");
    EXPECT_EQ(S(ProjectCaption(QStringLiteral("/home/u/dir.tf1/Таблица 1.tf1"))), " Fitora: Таблица 1.tf1");
    EXPECT_EQ(S(ProjectCaption(QStringLiteral("t.tf1"))), " Fitora: t.tf1");
}

// The 16-bit point count: 131,073 lines hold 65,535 points and an unpaired line; one more
// line is refused whole, with its own journal line, and the counters never wrap.
TEST(ProjectLimits, LargestFileAndOneLineMore)
{
    QStringList lines = {QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=big")};
    for (int k = 0; k < MaxTablePoints; ++k) {
        lines << QStringLiteral("X%1=%1").arg(k) << QStringLiteral("Y%1=1").arg(k);
    }
    lines << QStringLiteral("X=unpaired");
    ASSERT_EQ(lines.size(), 131073);
    ProjectRead r = ReadProjectLines(lines);
    ASSERT_TRUE(r.IsAccepted());
    EXPECT_EQ(r.Points.size(), 65535);
    EXPECT_EQ(r.Points.last().X, 65534);
    // The unpaired last line is the one line not read.
    EXPECT_EQ(r.BadLines, 1);
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(
        S(r.Journal[0].Text),
        "СОБЫТИЕ: Последняя строка файла [X=unpaired] не образует пары X и Y. ДЕЙСТВИЕ: Файловая строка № 131072 игнорирована.");

    lines << QStringLiteral("Y=one too many");
    r = ReadProjectLines(lines);
    EXPECT_EQ(r.Verdict, ProjectRead::TooManyPoints);
    EXPECT_TRUE(r.Points.isEmpty());
    ASSERT_EQ(r.Journal.size(), 1);
    EXPECT_EQ(
        S(r.Journal[0].Text),
        "СОБЫТИЕ: Число строк файла (131074) больше максимального числа 131073 (не более 65535 точек). ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.");
}

TEST(ProjectLimits, BadLineCounterDoesNotWrap)
{
    QStringList lines = {QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=junk")};
    while (lines.size() < MaxProjectLines) lines << QStringLiteral("junk");
    const ProjectRead r = ReadProjectLines(lines);
    EXPECT_EQ(r.BadLines, 131071); // a 16-bit counter would say 65535
    // Not one pair: the load is refused after a line for each skipped one.
    EXPECT_EQ(r.Verdict, ProjectRead::TooFewPoints);
    EXPECT_EQ(r.Journal.size(), 131072);
    EXPECT_TRUE(r.Points.isEmpty());
}

TEST(ProjectLimits, HugeAndLongInputs)
{
    // 200,000 lines: refused before anything is read.
    QStringList many(200000, QStringLiteral("X0=1"));
    many[0] = QStringLiteral("PROGRAMM=FITORA02");
    many[1] = QStringLiteral("PROJECT=");
    EXPECT_EQ(ReadProjectLines(many).Verdict, ProjectRead::TooManyPoints);

    // A description and a value of a megabyte each.
    const QString mb(1 << 20, QLatin1Char('7'));
    QStringList lines = {QStringLiteral("PROGRAMM=FITORA02"),
                         QStringLiteral("PROJECT=") + mb,
                         QStringLiteral("X0=") + mb,
                         QStringLiteral("Y0=0"),
                         QStringLiteral("X1=2"),
                         QStringLiteral("Y1=0"),
                         QStringLiteral("X2=3"),
                         QStringLiteral("Y2=0")};
    const ProjectRead r = ReadProjectLines(lines);
    ASSERT_TRUE(r.IsAccepted());
    EXPECT_EQ(r.Description.size(), mb.size());
    EXPECT_EQ(r.BadValues, 1); // 10^(2^20) is out of range: X = 0 and an ERR text
    EXPECT_EQ(r.Points[0].X, 0);
}

// The straightforward sort of the editor, kept here as the oracle for the fast one.
void BubbleSort(PointTable& a)
{
    for (qsizetype last = a.size() - 1; last >= 1; --last)
        for (qsizetype j = 0; j < last; ++j)
            if (a[j].X > a[j + 1].X) std::swap(a[j], a[j + 1]);
}

TEST(SortPoints, SameOrderAsBubbleSort)
{
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 3, 10, 257, 1000}) {
        for (int range : {1, 3, 50, 1000000}) {
            PointTable a;
            std::uniform_int_distribution<int> d(-range, range);
            for (int k = 0; k < n; ++k) a.append({Extended(d(rng)) / 4, Extended(k)}); // Y tells the origin
            if (n > 2) a[1].X = -0.0L, a[2].X = 0.0L;                                  // -0 and +0 are equal keys
            PointTable want = a, got = a;
            BubbleSort(want);
            SortPointsByX(got);
            ASSERT_EQ(got.size(), want.size());
            for (qsizetype k = 0; k < n; ++k) {
                ASSERT_EQ(got[k].Y, want[k].Y) << "n " << n << " range " << range << " at " << k;
                ASSERT_EQ(std::signbit(got[k].X), std::signbit(want[k].X));
            }
            EXPECT_TRUE(PointsSortedByX(got));
        }
    }
}

TEST(SortPoints, OrderCheck)
{
    EXPECT_TRUE(PointsSortedByX({}));
    EXPECT_TRUE(PointsSortedByX({{1, 0}, {1, 5}, {2, 0}})); // equal neighbours are in order
    EXPECT_FALSE(PointsSortedByX({{1, 0}, {3, 0}, {2, 0}}));
}

TEST(ProjectNames, NameAndValue)
{
    EXPECT_EQ(S(LineName(QStringLiteral("PROJECT=a=b"))), "PROJECT");
    EXPECT_EQ(S(LineValue(QStringLiteral("PROJECT=a=b"))), "a=b");
    EXPECT_TRUE(LineName(QStringLiteral("no sign")).isEmpty());
    EXPECT_TRUE(LineValue(QStringLiteral("no sign")).isEmpty());
}

} // namespace
