// The model's texts in English: a run, a load and the command line say in English what they say in
// Russian, line for line and number for number; the English journal is ASCII; what scripts read
// (JSON, TSV keys and figures) does not change with the language.
#include "model/Approximation.h"
#include "model/CommandLine.h"
#include "model/Document.h"
#include "model/KeptFits.h"
#include "model/InterfaceLanguage.h"
#include "model/ReportContent.h"
#include "core/AppLocale.h"
#include "io/ImportText.h"
#include "io/ProjectFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The unit tests run without an application; the translators need one.
QCoreApplication& TranslatingApp()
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
QStringList NumbersOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?(?:[eE][-+]?\\d+)?"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();) found.append(it.next().captured());
    return found;
}

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t')) return false;
    return true;
}

// A Russian text and its English counterpart: as many lines, the same numbers in each line, the
// English in ASCII (its user's data here is ASCII too).
void ExpectCounterparts(const QString& russian, const QString& english, const std::string& where)
{
    SCOPED_TRACE(where + "\n  ru: " + russian.toStdString() + "\n  en: " + english.toStdString());
    EXPECT_EQ(russian.isEmpty(), english.isEmpty());
    const QStringList ru = russian.split(QLatin1Char('\n'));
    const QStringList en = english.split(QLatin1Char('\n'));
    ASSERT_EQ(ru.size(), en.size());
    for (qsizetype i = 0; i < ru.size(); ++i) EXPECT_EQ(NumbersOf(ru[i]), NumbersOf(en[i])) << "line " << i;
    EXPECT_TRUE(IsAscii(english));
}

PointTable Table(std::initializer_list<std::pair<double, double>> points)
{
    PointTable t;
    for (const auto& [x, y] : points) t.append({Extended(x), Extended(y)});
    return t;
}

PointTable Wave(int count, double x0, double step)
{
    PointTable t;
    for (int i = 0; i < count; ++i) {
        const double x = x0 + step * i;
        t.append({Extended(x), Extended(1.5 + std::sin(x) + 0.25 * std::cos(3 * x) + 0.01 * (i % 3))});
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
    ::testing::Values(RunRow{"LeastSquares", Wave(25, 0.5, 0.25), 0, "4"},
                      RunRow{"LeastSquaresClassicIllConditioned", Wave(40, 100, 1), 0, "14", false, true},
                      RunRow{"InverseX", Wave(12, 1, 0.5), 1, "2"}, RunRow{"Fourier", Wave(32, 0, 0.2), 4, "6"},
                      RunRow{"Unsorted", Wave(8, 1, 1), 0, "2", true}, RunRow{"NoMethod", Wave(8, 1, 1), -1, "2"},
                      RunRow{"IndexNotANumber", Wave(8, 1, 1), 0, "2x"},
                      RunRow{"LeastSquaresLowered", Wave(8, 1, 1), 0, "9"},
                      RunRow{"FourierLowered", Wave(8, 1, 1), 4, "5"},
                      RunRow{"InverseXThroughZero", Wave(9, -2, 0.5), 1, "2"},
                      RunRow{"InverseXNearZero", Table({{1e-200, 1}, {1, 2}, {2, 3}, {3, 1}}), 1, "2"},
                      RunRow{"LnOfNegatives", Wave(8, -10, 1), 3, "2"}, RunRow{"ExpTooLarge", Wave(8, 20, 5), 2, "3"},
                      RunRow{"TooFewDistinctX", Table({{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}), 0, "2"},
                      RunRow{"FourierWithoutPeriod", Table({{2, 1}, {2, 2}, {2, 3}, {2, 4}}), 4, "2"}),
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
    request.Table = Wave(20, 1, 0.5);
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

// The command line in English: the same output for scripts, prose in English.
struct CliRun {
    int Status = -1;
    QString Out;
    QString Err;
};

CliRun RunCliOnce(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.Out), err(&r.Err);
    r.Status = RunCommandLine(args, out, err);
    out.flush();
    err.flush();
    return r;
}

class EnglishCommandLine : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path;
    void SetUp() override
    {
        SetUserLocale(QLocale::c());
        Path = Dir.filePath(QStringLiteral("wave.txt"));
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const TablePoint& p : Wave(30, 0.5, 0.2))
            f.write(QByteArray::number(double(p.X), 'g', 17) + '\t' + QByteArray::number(double(p.Y), 'g', 17) + '\n');
    }
    std::pair<CliRun, CliRun> Both(const QStringList& args)
    {
        return InBothLanguages<CliRun>([&] { return RunCliOnce(args); });
    }
    QStringList Fit(const char* method, const char* n, const char* format) const
    {
        return {QStringLiteral("--fit"),    Path,
                QStringLiteral("--method"), QLatin1String(method),
                QStringLiteral("--n"),      QLatin1String(n),
                QStringLiteral("--format"), QLatin1String(format)};
    }
};

// JSON in both languages is byte for byte the same; so is TSV but for the two prose lines of a
// least-squares fit; the text output says the same in English.
TEST_F(EnglishCommandLine, ScriptsReadTheSameOutput)
{
    for (const char* method : {"x", "fourier", "x,fourier"}) {
        SCOPED_TRACE(method);
        const auto [jsonRu, jsonEn] = Both(Fit(method, "3", "json"));
        EXPECT_EQ(jsonRu.Status, CommandLineOk);
        EXPECT_EQ(jsonRu.Out.toUtf8(), jsonEn.Out.toUtf8());

        const auto [tsvRu, tsvEn] = Both(Fit(method, "3", "tsv"));
        EXPECT_EQ(tsvRu.Status, CommandLineOk);
        const QStringList ru = tsvRu.Out.split(QLatin1Char('\n'));
        const QStringList en = tsvEn.Out.split(QLatin1Char('\n'));
        ASSERT_EQ(ru.size(), en.size());
        for (qsizetype i = 0; i < ru.size(); ++i) {
            // The first row of a comparison names its fits as people read them ("Х, n = 3").
            const bool prose = ru[i].startsWith(QLatin1String("digits\t"))
                               || ru[i].startsWith(QLatin1String("weights\t"))
                               || ru[i].startsWith(QLatin1String("fit\t"));
            if (prose)
                ExpectCounterparts(ru[i], en[i], "tsv prose");
            else
                EXPECT_EQ(ru[i], en[i]);
        }

        const auto [textRu, textEn] = Both(Fit(method, "3", "text"));
        EXPECT_EQ(textRu.Status, CommandLineOk);
        ExpectCounterparts(textRu.Out, textEn.Out, "text");
        EXPECT_NE(textRu.Out, textEn.Out);
    }
}

// Refusals of the arguments, of the file and of the run, and the scan, in English.
TEST_F(EnglishCommandLine, RefusalsAndScanInEnglish)
{
    const QString missing = Dir.filePath(QStringLiteral("none.txt"));
    const QString project = Dir.filePath(QStringLiteral("bad.tf1"));
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PROGRAMM=FITORA02\r\nPROJECT=p\r\nX0=1\r\nY0=zz\r\nX1=2\r\nY1=3\r\nQ2=1\r\nY2=1\r\nX3=4\r\nY3=5\r\n"
                "X4=5\r\nY4=6\r\n");
    }
    const QList<QStringList> runs = {
        {QStringLiteral("--fit"), Path, QStringLiteral("--method"), QStringLiteral("x")},
        {QStringLiteral("--fit"), Path, QStringLiteral("--method"), QStringLiteral("cubic"), QStringLiteral("--n"),
         QStringLiteral("2")},
        {QStringLiteral("--bogus")},
        {QStringLiteral("--fit"), Path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
         QStringLiteral("0")},
        {QStringLiteral("--fit"), Path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
         QStringLiteral("3"), QStringLiteral("--folds"), QStringLiteral("4")},
        Fit("x", "40", "text"),
        Fit("fourier", "40", "json"),
        Fit("x,fourier", "2,40", "text"),
        {QStringLiteral("--fit"), missing, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
         QStringLiteral("2")},
        {QStringLiteral("--fit"), project, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
         QStringLiteral("2")},
        {QStringLiteral("--scan"), Path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n-max"),
         QStringLiteral("6")},
    };
    for (const QStringList& args : runs) {
        const auto [ru, en] = Both(args);
        const std::string where = args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ru.Status, en.Status) << where;
        // The missing file's reason ends with the system's own words, in the C locale's English.
        ExpectCounterparts(ru.Err, en.Err, where + " stderr");
        if (!args.contains(QStringLiteral("json"))) ExpectCounterparts(ru.Out, en.Out, where + " stdout");
    }
}

// The help in English names the same options.
TEST_F(EnglishCommandLine, HelpInEnglish)
{
    const auto [ru, en] = Both({QStringLiteral("--help")});
    EXPECT_EQ(ru.Status, CommandLineOk);
    EXPECT_TRUE(en.Out.startsWith(QLatin1String("Usage:\n")));
    // The menu of the languages is named in both of them, whatever the language.
    const QString menu = QStringLiteral("Язык / Language");
    ExpectCounterparts(ru.Out, QString(en.Out).replace(menu, QLatin1String("Language")), "help");
    EXPECT_TRUE(en.Out.contains(menu));
    static const QRegularExpression option(QStringLiteral("--[a-z-]+"));
    const auto options = [](const QString& text) {
        QStringList found;
        for (auto it = option.globalMatch(text); it.hasNext();) found.append(it.next().captured());
        return found;
    };
    EXPECT_EQ(options(ru.Out), options(en.Out));
    EXPECT_TRUE(en.Out.contains(QLatin1String("--lang ru|en")));
    EXPECT_TRUE(ru.Out.contains(QLatin1String("--lang ru|en")));
}

} // namespace
