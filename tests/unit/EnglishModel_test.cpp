// The model's texts in English: a run, its statistics, a load and the report's reading of the
// journal say in English what they say in Russian, line for line and number for number, and the
// English journal is ASCII.
#include "model/Approximation.h"
#include "model/Document.h"
#include "model/KeptFits.h" // ReportSources holds kept fits
#include "model/ReportContent.h"
#include "core/AppLocale.h"
#include "io/ImportText.h"
#include "io/ProjectFile.h"
#include "support/TwoLanguages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PointTable TableOf(std::initializer_list<std::pair<double, double>> points)
{
    PointTable t;
    for (const auto& [x, y] : points) t.append({Extended(x), Extended(y)});
    return t;
}

PointTable WaveTable(int count, double x0, double step)
{
    PointTable t;
    for (int i = 0; i < count; ++i) {
        const double x = x0 + step * i;
        t.append({Extended(x), Extended(1.5 + std::sin(x) + 0.25 * std::cos(3 * x) + 0.01 * (i % 3))});
    }
    return t;
}

// Powers of X of a high index over [0.5, 2.5]: the series' values at the points are mostly rounding.
PointTable RoundedSeriesTable()
{
    PointTable t;
    for (int i = 0; i < 400; ++i) {
        const Extended x = 0.5L + 2 * Extended(i) / 399;
        t.append({x, std::sin(3 * x) + 0.01L * std::sin(Extended(i) * i * 0.7L)});
    }
    return t;
}

struct RunRow {
    const char* Name;
    PointTable Points;
    int Method;
    const char* Index;
    bool NeedsSort = false;
    bool Classic = false;
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.Name; }

class EnglishRun : public ::testing::TestWithParam<RunRow> {
protected:
    void SetUp() override { SetUserLocale(QLocale::c()); }
};

// Every line of the run's journal, its box and its status.
TEST_P(EnglishRun, SaysTheSameInEnglish)
{
    const RunRow& row = GetParam();
    ApproximationRequest request;
    request.Table = row.Points;
    request.MethodRow = row.Method;
    request.IndexText = QString::fromLatin1(row.Index);
    request.NeedsSort = row.NeedsSort;
    request.ClassicArithmetic = row.Classic;
    const auto [ru, en] = InBothLanguages<ApproximationOutcome>([&] {
        NumericsWorkspace ws;
        return Approximate(request, ws);
    });
    EXPECT_EQ(ru.Verdict, en.Verdict);
    ASSERT_EQ(ru.Journal.size(), en.Journal.size());
    for (qsizetype i = 0; i < ru.Journal.size(); ++i) {
        EXPECT_EQ(ru.Journal[i].Step, en.Journal[i].Step);
        ExpectCounterparts(ru.Journal[i].Text, en.Journal[i].Text, "journal line " + std::to_string(i));
    }
    ExpectCounterparts(ru.BoxText, en.BoxText, "box");
    ExpectCounterparts(ru.Status, en.Status, "status");
    ASSERT_EQ(ru.Warnings.size(), en.Warnings.size());
    for (qsizetype i = 0; i < ru.Warnings.size(); ++i) ExpectCounterparts(ru.Warnings[i], en.Warnings[i], "warning");
    // The method's title and formula of the outcome: the formula is the same text in both.
    EXPECT_EQ(ru.Formula, en.Formula);
}

INSTANTIATE_TEST_SUITE_P(
    Model, EnglishRun,
    ::testing::Values(
        RunRow{"LeastSquares", WaveTable(25, 0.5, 0.25), 0, "4"},
        RunRow{"LeastSquaresClassicIllConditioned", WaveTable(40, 100, 1), 0, "14", false, true},
        RunRow{"LeastSquaresRoundedValues", RoundedSeriesTable(), 0, "30"},
        RunRow{"InverseX", WaveTable(12, 1, 0.5), 1, "2"}, RunRow{"Fourier", WaveTable(32, 0, 0.2), 4, "6"},
        RunRow{"Unsorted", WaveTable(8, 1, 1), 0, "2", true}, RunRow{"NoMethod", WaveTable(8, 1, 1), -1, "2"},
        RunRow{"IndexNotANumber", WaveTable(8, 1, 1), 0, "2x"},
        RunRow{"LeastSquaresLowered", WaveTable(8, 1, 1), 0, "9"}, RunRow{"FourierLowered", WaveTable(8, 1, 1), 4, "5"},
        RunRow{"InverseXThroughZero", WaveTable(9, -2, 0.5), 1, "2"},
        RunRow{"InverseXNearZero", TableOf({{1e-200, 1}, {1, 2}, {2, 3}, {3, 1}}), 1, "2"},
        RunRow{"LnOfNegatives", WaveTable(8, -10, 1), 3, "2"}, RunRow{"ExpTooLarge", WaveTable(8, 20, 5), 2, "3"},
        RunRow{"TooFewDistinctX", TableOf({{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}), 0, "2"},
        RunRow{"FourierWithoutPeriod", TableOf({{2, 1}, {2, 2}, {2, 3}, {2, 4}}), 4, "2"}),
    [](const ::testing::TestParamInfo<RunRow>& row) { return std::string(row.param.Name); });

// The statistics block and its figures, with the numbers of the locale's own format.
TEST(EnglishModel, StatisticsKeepTheirFiguresInEveryLocale)
{
    ErrorStatistics st;
    st.MaxAbsError = 0.125L;
    st.MinAbsError = 1e-20L;
    st.AreaTabFun = 12345.5L;
    st.AreaAproxFun = 12345.25L;
    st.AreaErrFun = 3.75L;
    st.RelativeError = 0.0303L;
    for (const char* locale : {"C", "ru_RU", "de_DE"}) {
        SetUserLocale(QLocale(QString::fromLatin1(locale)));
        const auto [ru, en] = InBothLanguages<QList<JournalEntry>>([&] { return StatisticsJournal(st); });
        ASSERT_EQ(ru.size(), en.size());
        for (qsizetype i = 0; i < ru.size(); ++i) {
            EXPECT_EQ(ru[i].Step, en[i].Step);
            ExpectCounterparts(ru[i].Text, en[i].Text, std::string(locale) + " statistics line " + std::to_string(i));
        }
    }
    SetUserLocale(QLocale::c());
}

// A load that meets errors, and loads refused: the same journal in English.
struct LoadRow {
    const char* Name;
    QStringList Lines;
    bool Project;
};

void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.Name; }

class EnglishLoad : public ::testing::TestWithParam<LoadRow> {};

TEST_P(EnglishLoad, JournalSaysTheSameInEnglish)
{
    const LoadRow& row = GetParam();
    const auto [ru, en] = InBothLanguages<LoadJournal>([&] {
        if (row.Project) return ReadProjectLines(row.Lines).Journal;
        return ReadImportLines(row.Lines, SeparatorKind::Semicolon, QChar(u';')).Journal;
    });
    EXPECT_FALSE(ru.isEmpty());
    ASSERT_EQ(ru.size(), en.size());
    for (qsizetype i = 0; i < ru.size(); ++i) {
        EXPECT_EQ(ru[i].Status, en[i].Status);
        ExpectCounterparts(ru[i].Text, en[i].Text, "load line " + std::to_string(i));
    }
}

QStringList ProjectLines(const QStringList& body)
{
    return QStringList{QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=sample 7")} + body;
}

QStringList ManyBadLines()
{
    QStringList lines{QStringLiteral("1;2"), QStringLiteral("2;3"), QStringLiteral("3;5")};
    for (int i = 0; i < 60; ++i) lines.append(i % 2 ? QStringLiteral("junk") : QString());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Model, EnglishLoad,
    ::testing::Values(LoadRow{"ProjectWithBadValuesAndKeys",
                              ProjectLines({"X0=1", "Y0=2,5", "X1=2", "Y1=abc", "X2=3", "Y2=4", "Q3=4", "W3=5", "X4=5",
                                            "Y4=6", "Z5=1", "Y5=1", "X6=7"}),
                              true},
                      LoadRow{"ProjectWithWrongKeys", {"PROGRAMM=OTHER", "PROJECT=x", "X0=1", "Y0=1"}, true},
                      LoadRow{"ProjectTooShort", {"PROGRAMM=FITORA02"}, true},
                      LoadRow{"ProjectTooFewPoints", ProjectLines({"X0=1", "Y0=2", "X1=2", "Y1=3"}), true},
                      LoadRow{"ImportWithBadLines", {"1;2", "", "2;x7", "3", "4;5;6", "5;8", "abc", "6;9"}, false},
                      LoadRow{"ImportOfManyBadLines", ManyBadLines(), false}),
    [](const ::testing::TestParamInfo<LoadRow>& row) { return std::string(row.param.Name); });

// The report finds the student's conclusions in a journal written in English, and in a Russian
// one read while English is chosen.
TEST(EnglishModel, ReportFindsTheConclusionsInEitherLanguage)
{
    ApproximationRequest request;
    request.Table = WaveTable(20, 1, 0.5);
    request.MethodRow = 0;
    request.IndexText = QStringLiteral("3");
    // A run's block as the journal holds it: a blank line, the stamped rules around its lines.
    const auto block = [&] {
        NumericsWorkspace ws;
        QStringList lines{QString(), QStringLiteral(" ****  10:00:00 **** ") + QString(100, QLatin1Char('='))};
        for (const JournalEntry& e : Approximate(request, ws).Journal) lines.append(e.Text);
        lines.append(QStringLiteral(" ****  10:00:01 **** ") + QString(100, QLatin1Char('=')));
        return lines;
    };
    const auto [ru, en] = InBothLanguages<QStringList>(block);
    // The student writes under the placeholder, which stays, above the closing line.
    const auto answered = [](QStringList lines, const QString& words) {
        lines.insert(lines.size() - 2, words);
        return lines;
    };
    const QString mine = QStringLiteral(" The series follows the points well.");
    const auto [inRussian, inEnglish] = InBothLanguages<QList<QStringList>>([&] {
        return QList<QStringList>{JournalConclusions(answered(en, mine)), JournalConclusions(answered(ru, mine)),
                                  JournalConclusions(answered(en, mine) + ru)};
    });
    EXPECT_EQ(inEnglish, (QList<QStringList>{{mine}, {mine}, {}}));
    EXPECT_EQ(inRussian[1], QStringList{mine});

    // The report's statistics stop before the note in both languages.
    ReportSources sources;
    sources.Table = request.Table;
    NumericsWorkspace ws;
    sources.Outcome = Approximate(request, ws);
    const auto [reportRu, reportEn] = InBothLanguages<ReportContent>([&] { return ComposeReport(sources); });
    EXPECT_EQ(reportRu.Statistics.size(), 7);
    ASSERT_EQ(reportEn.Statistics.size(), reportRu.Statistics.size());
    for (qsizetype i = 0; i < reportRu.Statistics.size(); ++i)
        ExpectCounterparts(reportRu.Statistics[i], reportEn.Statistics[i], "report statistics");
}

} // namespace
