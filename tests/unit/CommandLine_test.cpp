// The command line: its results against the numerics called directly, and its refusals with their
// exit statuses.
#include "model/CommandLine.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/FourierSeries.h"
#include "support/TwoLanguages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct CommandLineRun {
    int Status = -1;
    QString Out;
    QString Err;
};

CommandLineRun RunCli(const QStringList& args)
{
    CommandLineRun r;
    QTextStream out(&r.Out), err(&r.Err);
    r.Status = RunCommandLine(args, out, err);
    out.flush();
    err.flush();
    return r;
}

class CommandLine : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Eight points with X > 0, unevenly spaced, blanks and a TAB between the columns.
    QString PositiveTable()
    {
        return Write(QStringLiteral("table.txt"), "0.5 \t 1.25\n0.75  1.5\n1 1.875\n1.5\t2.25\n2  2.75\n2.5 3.5\n"
                                                  "3.25 3.875\n4 4.5\n");
    }
};

// The coefficient column of the TSV output (the second column after the blank line), read back.
std::vector<Extended> TsvColumn(const QString& out, int column)
{
    const QStringList blocks = out.split(QStringLiteral("\n\n"));
    std::vector<Extended> values;
    if (blocks.size() < 2) return values;
    const QStringList rows = blocks[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        Extended v = 0;
        EXPECT_TRUE(TextToFloat(rows[i].split(QLatin1Char('\t')).value(column), v)) << rows[i].toStdString();
        values.push_back(v);
    }
    return values;
}

PointTable ReadBack(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    PointTable t;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        Extended x = 0, y = 0;
        TextToFloat(QString::fromLatin1(parts[0]), x);
        TextToFloat(QString::fromLatin1(parts[1]), y);
        t.append({x, y});
    }
    return t;
}

TEST_F(CommandLine, CoefficientsAreTheEnginesToTheLastBit)
{
    const QString path = PositiveTable();
    const PointTable table = ReadBack(path);
    ASSERT_EQ(table.size(), 8);
    std::vector<Extended> xs, ys;
    for (const TablePoint& p : table) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
    struct Row {
        const char* Method;
        Basis Code;
        int N;
        bool Equal;
    };
    const Row rows[] = {{"x", Basis::Power, 3, false},
                        {"1/x", Basis::Inverse, 2, true},
                        {"exp", Basis::Exp, 2, false},
                        {"ln", Basis::Ln, 4, false},
                        {"x", Basis::Power, 7, true}};
    NumericsWorkspace ws;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Method) + " n=" + std::to_string(row.N));
        QStringList args{QStringLiteral("--fit"),    path,
                         QStringLiteral("--method"), QLatin1String(row.Method),
                         QStringLiteral("--n"),      QString::number(row.N),
                         QStringLiteral("--format"), QStringLiteral("tsv")};
        if (row.Equal) args << QStringLiteral("--weights") << QStringLiteral("equal");
        const CommandLineRun r = RunCli(args);
        ASSERT_EQ(r.Status, CommandLineOk) << r.Err.toStdString();
        const AccurateFit fit = FitAccurate(xs.data(), ys.data(), qsizetype(xs.size()), uint16_t(row.Code), row.N,
                                            row.Equal ? PointWeights::Equal : PointWeights::Trapezoid, ws.Accurate());
        const std::vector<Extended> got = TsvColumn(r.Out, 1);
        ASSERT_EQ(got.size(), size_t(fit.Coeffs.size()));
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], fit.Coeffs[qsizetype(i)]) << "A" << i;
        EXPECT_TRUE(r.Out.contains(QStringLiteral("digits\tОценка числа верных значащих цифр коэффициентов: ")));
        EXPECT_TRUE(r.Out.contains(row.Equal ? QStringLiteral("Веса точек: равные")
                                             : QStringLiteral("Веса точек: крайние точки с весом 1/2")));
    }

    const CommandLineRun r =
        RunCli({QStringLiteral("--fit"), path, QStringLiteral("--method"), QStringLiteral("fourier"),
                QStringLiteral("--n"), QStringLiteral("3"), QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(r.Status, CommandLineOk) << r.Err.toStdString();
    const FourierResult fit = FitFourier(table, 3, ws);
    for (int column = 1; column <= 4; ++column) {
        const std::vector<Extended> got = TsvColumn(r.Out, column);
        ASSERT_EQ(got.size(), 4u);
        for (qsizetype k = 0; k < 4; ++k) {
            const Harmonic& c = fit.Coeffs[k];
            const Extended want = column == 1 ? c.A : column == 2 ? c.B : column == 3 ? c.C : c.P;
            EXPECT_EQ(got[size_t(k)], want) << "column " << column << " k " << k;
        }
    }
}

TEST_F(CommandLine, ProjectFileGivesTheSameAnswerInEveryFormat)
{
    const QString path = QStringLiteral(FITORA_SAMPLES "/saturation-curve.tf1");
    const QStringList base{QStringLiteral("--fit"),    path,
                           QStringLiteral("--method"), QStringLiteral("exp"),
                           QStringLiteral("--n"),      QStringLiteral("2")};
    const CommandLineRun text = RunCli(base);
    const CommandLineRun tsv = RunCli(base + QStringList{QStringLiteral("--format"), QStringLiteral("tsv")});
    const CommandLineRun json = RunCli(base + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(text.Status, CommandLineOk) << text.Err.toStdString();
    ASSERT_EQ(tsv.Status, CommandLineOk);
    ASSERT_EQ(json.Status, CommandLineOk);

    const std::vector<Extended> a = TsvColumn(tsv.Out, 1);
    ASSERT_EQ(a.size(), 3u);
    const QJsonObject o = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    const QJsonArray coeffs = o.value(QStringLiteral("coefficients")).toArray();
    ASSERT_EQ(coeffs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        Extended v = 0;
        ASSERT_TRUE(TextToFloat(coeffs[i].toString(), v));
        EXPECT_EQ(v, a[size_t(i)]);
        EXPECT_TRUE(
            text.Out.contains(QString::number(i) + QLatin1Char('\t') + coeffs[i].toString() + QLatin1Char('\n')));
    }
    EXPECT_EQ(o.value(QStringLiteral("method")).toString(), QStringLiteral("exp"));
    EXPECT_TRUE(o.value(QStringLiteral("statistics")).toObject().contains(QStringLiteral("relative_error_percent")));
    EXPECT_TRUE(text.Out.contains(QStringLiteral("Вид функций ряда: Un = An * Exp ( n * X )")));
    EXPECT_TRUE(text.Out.contains(QStringLiteral("Относительная (по площади) ошибка в процентах: ")));
}

TEST_F(CommandLine, RefusalsSayWhyWithTheirStatus)
{
    const QString good = PositiveTable();
    const QString unsorted = Write(QStringLiteral("unsorted.txt"), "3 1\n1 2\n2 3\n4 4\n");
    const QString two = Write(QStringLiteral("two.txt"), "1 2\nX Y\n3 4\n");
    const QString zeroX = Write(QStringLiteral("zero.txt"), "0 1\n1 2\n2 3\n3 4\n");
    const QString semicolons = Write(QStringLiteral("semi.csv"), "1;2\n2;3,5\n3;5\n4;7\n");
    const QString big = Write(QStringLiteral("big.txt"), "1 2e305\n2 3e305\n3 4e305\n4 5e305\n5 6e305\n");
    const QString threeX = Write(QStringLiteral("three-x.txt"), "1 1\n1 2\n2 3\n2 4\n3 5\n3 7\n");
    const QString oneX = Write(QStringLiteral("one-x.txt"), "2 1\n2 2\n2 3\n2 4\n");
    const QString huge = Write(QStringLiteral("huge.txt"), "0 1e4932\n1 -1e4932\n2 1e4932\n3 -1e4932\n4 1e4932\n");
    struct Row {
        QStringList Args;
        int Status;
        const char16_t* Says;
    };
    const QString missing = Dir.filePath(QStringLiteral("missing.tf1"));
    const Row rows[] = {
        {{"--fit", missing, "--method", "x", "--n", "2"}, CommandLineFailed, u"Нет такого файла или папки"},
        {{"--fit", unsorted, "--method", "x", "--n", "2"}, CommandLineFailed, u"--sort"},
        {{"--fit", unsorted, "--method", "x", "--n", "2", "--sort"}, CommandLineOk, u""},
        {{"--fit", two, "--method", "x", "--n", "1"}, CommandLineFailed, u"прочитано пар чисел X и Y: 2"},
        {{"--fit", zeroX, "--method", "ln", "--n", "2"}, CommandLineFailed, u"Ln ( Х )"},
        {{"--fit", good, "--method", "x", "--n", "12"}, CommandLineFailed, u"наибольший допустимый индекс: 7"},
        {{"--fit", good, "--method", "fourier", "--n", "5"}, CommandLineFailed, u"наибольший допустимый индекс: 4"},
        {{"--fit", threeX, "--method", "x", "--n", "3"},
         CommandLineFailed,
         u"Различных значений X в таблице: 3. Для ряда с индексом n нужно не меньше n + 1 различных значений X. "
         u"Наибольший допустимый индекс: 2"},
        {{"--fit", threeX, "--method", "x", "--n", "3", "--classic"},
         CommandLineFailed,
         u"Наибольший допустимый индекс: 2"},
        {{"--fit", threeX, "--method", "x", "--n", "2"}, CommandLineOk, u""},
        {{"--fit", big, "--method", "x", "--n", "1", "--classic"},
         CommandLineOk,
         u"fitora: ВНИМАНИЕ: коэффициенты, превышающие по модулю 1E300, ограничены значением 1E300"},
        {{"--fit", oneX, "--method", "fourier", "--n", "2"},
         CommandLineFailed,
         u"Все точки таблицы имеют одно значение X = 2"},
        {{"--fit", huge, "--method", "fourier", "--n", "2"}, CommandLineFailed, u"не представимо в диапазоне чисел"},
        {{"--fit", semicolons, "--method", "x", "--n", "2"}, CommandLineFailed, u"прочитано пар"},
        {{"--fit", semicolons, "--method", "x", "--n", "2", "--sep", "semicolon"}, CommandLineOk, u""},
        {{"--fit", good, "--method", "spline", "--n", "2"}, CommandLineUsage, u"неизвестный метод: spline"},
        {{"--fit", good, "--method", "x", "--n", "0"}, CommandLineUsage, u"от 1 до 2147483647"},
        {{"--fit", good, "--method", "x", "--n", "2.5"}, CommandLineUsage, u"от 1 до 2147483647"},
        {{"--fit", good, "--method", "x"}, CommandLineUsage, u"нужны --fit ФАЙЛ, --method и --n"},
        {{"--fit", good, "--method", "x", "--n"}, CommandLineUsage, u"у параметра --n нет значения"},
        {{"--fit", good, "--method", "x", "--n", "2", "--colour"}, CommandLineUsage, u"неизвестный параметр: --colour"},
        {{"--fit", good, "--method", "x", "--n", "2", "--format", "xml"}, CommandLineUsage, u"формат --format"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Args.join(QLatin1Char(' ')).toStdString());
        const CommandLineRun r = RunCli(row.Args);
        EXPECT_EQ(r.Status, row.Status) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QString::fromUtf16(row.Says))) << r.Err.toStdString();
        if (row.Status != CommandLineOk) {
            EXPECT_TRUE(r.Out.isEmpty());
            EXPECT_FALSE(r.Err.contains(QStringLiteral("понижен")));
        }
    }
}

// JSON's numbers are doubles: the reals stay texts of 21 significant digits, while the index,
// the digits figure and the weights are typed values a script reads without parsing Russian.
TEST_F(CommandLine, JsonTypes)
{
    const QString path = PositiveTable();
    struct Row {
        const char* Method;
        const char* Weights; // nullptr: the default
        bool DigitsNumber;
        const char* WeightsId; // nullptr: null
    } rows[] = {
        {"x", nullptr, true, "trapezoid"},       {"ln", "equal", true, "equal"},
        {"exp", "trapezoid", true, "trapezoid"}, {"fourier", nullptr, false, nullptr},
        {"fourier", "equal", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Method) + " " + (row.Weights ? row.Weights : "-"));
        QStringList args{QStringLiteral("--fit"),    path,
                         QStringLiteral("--method"), QLatin1String(row.Method),
                         QStringLiteral("--n"),      QStringLiteral("3"),
                         QStringLiteral("--format"), QStringLiteral("json")};
        if (row.Weights) args << QStringLiteral("--weights") << QLatin1String(row.Weights);
        const CommandLineRun r = RunCli(args);
        ASSERT_EQ(r.Status, CommandLineOk) << r.Err.toStdString();
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.Out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.Out.toStdString();
        EXPECT_TRUE(o.value(QStringLiteral("n")).isDouble());
        EXPECT_EQ(o.value(QStringLiteral("n")).toInt(), 3);
        const QJsonValue d = o.value(QStringLiteral("digits"));
        ASSERT_TRUE(o.contains(QStringLiteral("digits")));
        if (row.DigitsNumber) {
            ASSERT_TRUE(d.isDouble());
            EXPECT_GE(d.toInt(), 0);
            EXPECT_LE(d.toInt(), 18);
            EXPECT_EQ(d.toDouble(), std::floor(d.toDouble()));
        } else {
            EXPECT_TRUE(d.isNull());
        }
        const QJsonValue w = o.value(QStringLiteral("weights"));
        ASSERT_TRUE(o.contains(QStringLiteral("weights")));
        if (row.WeightsId)
            EXPECT_EQ(w.toString(), QLatin1String(row.WeightsId));
        else
            EXPECT_TRUE(w.isNull());
        // Every real a text of up to 21 significant digits, which is what that value prints as.
        QJsonArray reals;
        for (const QJsonValue& c : o.value(QStringLiteral("coefficients")).toArray()) {
            if (c.isObject())
                for (const QJsonValue& part : c.toObject()) reals.append(part);
            else
                reals.append(c);
        }
        for (const QJsonValue& v : o.value(QStringLiteral("statistics")).toObject()) reals.append(v);
        ASSERT_GE(reals.size(), 10);
        for (const QJsonValue& v : reals) {
            ASSERT_TRUE(v.isString());
            Extended x = 0;
            EXPECT_TRUE(TextToFloat(v.toString(), x)) << v.toString().toStdString();
            EXPECT_EQ(FloatToText(x, QLatin1Char('.'), 21), v.toString());
        }
    }
}

// The figure of every digits estimate the outcome carries; where the fit could not tell, null.
TEST(CommandLineDigits, FigureOfTheEstimate)
{
    const struct {
        double Digits;
        int Figure; // -1: null
    } rows[] = {
        {18.9, 18}, {18.0, 18}, {5.99, 5}, {3.2, 3}, {0.4, 0}, {-2.5, 0}, {std::nan(""), -1},
    };
    for (const auto& row : rows) {
        const QJsonValue v = DigitsFigure(row.Digits);
        if (row.Figure < 0)
            EXPECT_TRUE(v.isNull()) << row.Digits;
        else
            EXPECT_EQ(v, QJsonValue(row.Figure)) << row.Digits;
    }
}

// --version and the mistakes of a window's arguments are answered in words, without a display.
TEST_F(CommandLine, VersionAndTheWindowsArguments)
{
    const CommandLineRun version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.Status, CommandLineOk);
    EXPECT_EQ(version.Out, QStringLiteral("fitora ") + CommandLineVersion() + QLatin1Char('\n'));
    EXPECT_TRUE(CommandLineVersion().contains(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+"))));
    EXPECT_TRUE(version.Err.isEmpty());

    struct Row {
        QStringList Args;
        bool CommandLine;     // false: the window opens
        const char16_t* Says; // the usage message, for a command line run
    } rows[] = {
        {{"--version"}, true, u""},
        {{"--bogus"}, true, u"fitora: неизвестный параметр: --bogus (см. fitora --help)"},
        {{"-x", "a.tf1"}, true, u"неизвестный параметр: -x"},
        {{"a.tf1", "--verbose"}, true, u"неизвестный параметр: --verbose"},
        {{"--method", "x", "--n", "5"},
         true,
         u"fitora: параметр --method действует только вместе с --fit ФАЙЛ (см. fitora --help)"},
        {{"a.tf1", "--sort"}, true, u"параметр --sort действует только вместе с --fit ФАЙЛ"},
        {{"--format", "json", "a.txt"}, true, u"параметр --format действует только вместе с --fit ФАЙЛ"},
        {{"a.tf1"}, false, u""},
        {{}, false, u""},
        {{"-"}, false, u""},
        // Qt's own options, with one dash or two, their values (which are no file) and the = form.
        {{"-platform", "offscreen", "a.tf1"}, false, u""},
        {{"--platform", "xcb"}, false, u""},
        {{"-style=fusion", "-reverse", "a.tf1"}, false, u""},
        {{"-stylesheet", "s.qss", "-qwindowgeometry", "800x600"}, false, u""},
        // The language is the window's choice as well as the command line's.
        {{"--lang", "en", "a.tf1"}, false, u""},
        {{"a.tf1", "--lang", "ru"}, false, u""},
        {{"--lang", "de", "a.tf1"}, true, u"fitora: параметр --lang принимает ru или en (см. fitora --help)"},
        {{"--lang"}, true, u"параметр --lang принимает ru или en"},
        {{"--fit", "a.tf1", "--method", "x", "--n", "2", "--lang", "EN"}, true, u"параметр --lang принимает ru или en"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(IsCommandLineRun(row.Args), row.CommandLine);
        if (!row.CommandLine || row.Args == QStringList{QStringLiteral("--version")}) continue;
        const CommandLineRun r = RunCli(row.Args);
        EXPECT_EQ(r.Status, CommandLineUsage);
        EXPECT_TRUE(r.Err.contains(QString::fromUtf16(row.Says))) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty());
    }
    EXPECT_EQ(FileArgument({QStringLiteral("-platform"), QStringLiteral("offscreen")}), QStringLiteral("offscreen"));
    EXPECT_EQ(FileArgument({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("a.tf1")}), QStringLiteral("a.tf1"));
    EXPECT_EQ(LanguageArgument({QStringLiteral("--lang"), QStringLiteral("en")}), InterfaceLanguage::English);
    EXPECT_EQ(LanguageArgument({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--lang"), QStringLiteral("ru")}),
              InterfaceLanguage::Russian);
    EXPECT_EQ(LanguageArgument({QStringLiteral("a.tf1")}), std::nullopt);
}

// A project too long for a table is refused for that reason alone.
TEST_F(CommandLine, TooManyPointsIsTheOneReason)
{
    QByteArray bytes = "PROGRAMM=FITORA02\r\nPROJECT=big\r\n";
    for (int k = 0; k <= MaxTablePoints; ++k)
        bytes += "X" + QByteArray::number(k) + "=1\r\nY" + QByteArray::number(k) + "=2\r\n";
    const QString path = Write(QStringLiteral("big.tf1"), bytes);
    const CommandLineRun r = RunCli({QStringLiteral("--fit"), path, QStringLiteral("--method"), QStringLiteral("x"),
                                     QStringLiteral("--n"), QStringLiteral("2")});
    EXPECT_EQ(r.Status, CommandLineFailed);
    EXPECT_EQ(
        r.Err.toStdString(),
        QStringLiteral("СОБЫТИЕ: Число строк файла (131074) больше максимального числа 131073 (не более 65535 точек). "
                       "ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.\nfitora: файл %1 не загружен: в нём больше 65535 точек\n")
            .arg(path)
            .toStdString());
    EXPECT_TRUE(r.Out.isEmpty());
}

// Output that could not be written is an error with its reason and a status a script sees; the
// status of a run that had already failed stays.
TEST(CommandLineOutput, LostOutputIsAnError)
{
    QTemporaryDir dir;
    const QByteArray result = QByteArray("Метод: x\n").repeated(10000);
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    struct Row {
        const char* Target; // "full", "closed" (held read-only, as main holds it), "file"
        int Status;
        int Want;
        const char16_t* Says;
    } rows[] = {
        {"full", CommandLineOk, CommandLineFailed,
         u"fitora: результат не записан в стандартный вывод: Нет места на диске ("},
        {"closed", CommandLineOk, CommandLineFailed,
         u"fitora: результат не записан в стандартный вывод: стандартный вывод закрыт\n"},
        {"full", CommandLineUsage, CommandLineUsage,
         u"fitora: результат не записан в стандартный вывод: Нет места на диске ("},
        {"file", CommandLineOk, CommandLineOk, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Target);
        const std::string target = row.Target;
        const int fd = target == "full"     ? ::open("/dev/full", O_WRONLY | O_CLOEXEC)
                       : target == "closed" ? ::open("/dev/null", O_RDONLY | O_CLOEXEC)
                                            : ::open(QFile::encodeName(file).constData(),
                                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        QString errText;
        QTextStream err(&errText);
        EXPECT_EQ(WriteCommandLineOutput(row.Status, result, fd, err), row.Want);
        err.flush();
        if (target == "file") {
            EXPECT_TRUE(errText.isEmpty()) << errText.toStdString();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), result);
        } else {
            EXPECT_TRUE(errText.startsWith(QString::fromUtf16(row.Says))) << errText.toStdString();
        }
        // The descriptor is closed either way.
        EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    }
}

TEST_F(CommandLine, HelpAndTheChoiceOfTheWindow)
{
    const CommandLineRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.Status, CommandLineOk);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("--weights")));
    EXPECT_TRUE(IsCommandLineRun({QStringLiteral("--fit"), QStringLiteral("a.tf1")}));
    EXPECT_FALSE(IsCommandLineRun({QStringLiteral("a.tf1")}));
    EXPECT_FALSE(IsCommandLineRun({}));
    EXPECT_EQ(FileArgument({QStringLiteral("a.tf1")}), QStringLiteral("a.tf1"));
    EXPECT_EQ(FileArgument({QStringLiteral("-reverse"), QStringLiteral("b.txt")}), QStringLiteral("b.txt"));
    EXPECT_TRUE(FileArgument({}).isEmpty());
}

} // namespace

namespace {

// The figure of a row of the comparison TSV in a column (1 for the first fit), read back.
QString TsvCell(const QString& out, const QString& key, int column)
{
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.first() == key) return cells.value(column);
    }
    return QStringLiteral("<no row>");
}

} // namespace

// Lists of methods and indexes: every combination, in the order of the lists (methods outermost),
// each fit exactly as its single run prints it.
TEST_F(CommandLine, ListsFitEveryCombinationInEveryFormat)
{
    const QString path = PositiveTable();
    const QStringList lists{QStringLiteral("--fit"),    path,
                            QStringLiteral("--method"), QStringLiteral("x,fourier"),
                            QStringLiteral("--n"),      QStringLiteral("1,3")};
    const QString names[] = {QStringLiteral("Х, n = 1"), QStringLiteral("Х, n = 3"), QStringLiteral("Фурье, n = 1"),
                             QStringLiteral("Фурье, n = 3")};
    const auto single = [&](const char* method, int n, const char* format) {
        return RunCli({QStringLiteral("--fit"), path, QStringLiteral("--method"), QLatin1String(method),
                       QStringLiteral("--n"), QString::number(n), QStringLiteral("--format"), QLatin1String(format)});
    };
    struct Fit {
        const char* Method;
        int N;
    };
    const Fit fits[] = {{"x", 1}, {"x", 3}, {"fourier", 1}, {"fourier", 3}};

    const CommandLineRun text = RunCli(lists);
    ASSERT_EQ(text.Status, CommandLineOk) << text.Err.toStdString();
    QString want;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) want += QLatin1Char('\n');
        want += QStringLiteral("Ряд: ") + names[i] + QLatin1Char('\n') + single(fits[i].Method, fits[i].N, "text").Out;
    }
    EXPECT_EQ(text.Out, want);

    const CommandLineRun json = RunCli(lists + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.Status, CommandLineOk);
    const QJsonArray array =
        QJsonDocument::fromJson(json.Out.toUtf8()).object().value(QStringLiteral("fits")).toArray();
    ASSERT_EQ(array.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(array[i].toObject(),
                  QJsonDocument::fromJson(single(fits[i].Method, fits[i].N, "json").Out.toUtf8()).object());

    const CommandLineRun tsv = RunCli(lists + QStringList{QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(tsv.Status, CommandLineOk);
    EXPECT_EQ(tsv.Out.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("fit\t") + QStringList(std::begin(names), std::end(names)).join(QLatin1Char('\t')));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QJsonObject one = array[i].toObject();
        EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("method"), i + 1), QLatin1String(fits[i].Method));
        EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("n"), i + 1), QString::number(fits[i].N));
        const QJsonObject st = one.value(QStringLiteral("statistics")).toObject();
        for (const QString& key : st.keys())
            EXPECT_EQ(TsvCell(tsv.Out, key, i + 1), st.value(key).toString()) << key.toStdString();
        const QJsonArray coeffs = one.value(QStringLiteral("coefficients")).toArray();
        for (qsizetype k = 0; k <= 3; ++k) {
            const QString a = TsvCell(tsv.Out, QStringLiteral("A") + QString::number(k), i + 1);
            const QString b = TsvCell(tsv.Out, QStringLiteral("B") + QString::number(k), i + 1);
            if (k >= coeffs.size()) {
                // A shorter series leaves the rows of the longer ones empty.
                EXPECT_TRUE(a.isEmpty());
                EXPECT_TRUE(b.isEmpty());
            } else if (fits[i].Method == std::string("x")) {
                EXPECT_EQ(a, coeffs[k].toString());
                EXPECT_TRUE(b.isEmpty());
            } else {
                EXPECT_EQ(a, coeffs[k].toObject().value(QStringLiteral("A")).toString());
                EXPECT_EQ(b, coeffs[k].toObject().value(QStringLiteral("B")).toString());
            }
        }
    }
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("weights"), 1), QStringLiteral("trapezoid"));
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("weights"), 3), QString());
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("error"), 1), QStringLiteral("<no row>"));
}

// A refused combination stands in its place with its reason; the others still print; the
// status says that not all of them fitted.
TEST_F(CommandLine, ARefusedCombinationSaysWhyInItsPlace)
{
    const QString path = PositiveTable(); // 8 points: at most n = 7, and n = 4 for Fourier
    const QStringList lists{QStringLiteral("--fit"),    path,
                            QStringLiteral("--method"), QStringLiteral("x,fourier"),
                            QStringLiteral("--n"),      QStringLiteral("2,6")};
    const QString why = QStringLiteral("индекс ряда 6 выше уровня интерполяции (см. теорему Котельникова): "
                                       "наибольший допустимый индекс: 4");

    const CommandLineRun text = RunCli(lists);
    EXPECT_EQ(text.Status, CommandLineFailed);
    EXPECT_TRUE(text.Out.contains(QStringLiteral("Ряд: Фурье, n = 6\nНе выполнено: ") + why + QLatin1Char('\n')));
    EXPECT_EQ(text.Out.count(QStringLiteral("Коэффициенты")), 3);
    EXPECT_TRUE(text.Err.contains(QStringLiteral("fitora: Фурье, n = 6: ") + why));

    const CommandLineRun json = RunCli(lists + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.Status, CommandLineFailed);
    const QJsonArray array =
        QJsonDocument::fromJson(json.Out.toUtf8()).object().value(QStringLiteral("fits")).toArray();
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array[3].toObject(), (QJsonObject{{QStringLiteral("method"), QStringLiteral("fourier")},
                                                {QStringLiteral("n"), 6},
                                                {QStringLiteral("error"), why}}));
    EXPECT_TRUE(array[2].toObject().contains(QStringLiteral("coefficients")));

    const CommandLineRun tsv = RunCli(lists + QStringList{QStringLiteral("--format"), QStringLiteral("tsv")});
    EXPECT_EQ(tsv.Status, CommandLineFailed);
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("error"), 4), why);
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("error"), 3), QString());
    EXPECT_EQ(TsvCell(tsv.Out, QStringLiteral("A0"), 4), QString());
    EXPECT_FALSE(TsvCell(tsv.Out, QStringLiteral("A0"), 3).isEmpty());

    // A bad member of a list is a usage error, as a bad single value is.
    const CommandLineRun bad = RunCli({QStringLiteral("--fit"), path, QStringLiteral("--method"),
                                       QStringLiteral("x,spline"), QStringLiteral("--n"), QStringLiteral("2,0")});
    EXPECT_EQ(bad.Status, CommandLineUsage);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("неизвестный метод: spline")));
}

namespace {

// The scan prints, in each format, the figures the separate --fit runs print for each n.
TEST_F(CommandLine, ScanPrintsEveryIndexInEveryFormat)
{
    const QString path = PositiveTable(); // 8 points: least squares to n = 7, folds of 7 points to 6
    const auto scan = [&](const char* method, const char* format) {
        return RunCli({QStringLiteral("--scan"), path, QStringLiteral("--method"), QLatin1String(method),
                       QStringLiteral("--format"), QLatin1String(format)});
    };
    for (const char* method : {"x", "fourier"}) {
        SCOPED_TRACE(method);
        const bool fourier = method == std::string("fourier");
        const int limit = fourier ? 4 : 7;
        const int foldLimit = fourier ? 3 : 6;

        const CommandLineRun json = scan(method, "json");
        ASSERT_EQ(json.Status, CommandLineOk) << json.Err.toStdString();
        const QJsonObject doc = QJsonDocument::fromJson(json.Out.toUtf8()).object();
        EXPECT_EQ(doc.value(QStringLiteral("method")).toString(), QLatin1String(method));
        const QJsonArray rows = doc.value(QStringLiteral("rows")).toArray();
        ASSERT_EQ(rows.size(), limit);
        int best = 0;
        Extended bestV = INFINITY;
        for (int n = 1; n <= limit; ++n) {
            SCOPED_TRACE(n);
            const QJsonObject row = rows[n - 1].toObject();
            EXPECT_TRUE(row.value(QStringLiteral("n")).isDouble());
            EXPECT_EQ(row.value(QStringLiteral("n")).toInt(), n);
            const CommandLineRun fit =
                RunCli({QStringLiteral("--fit"), path, QStringLiteral("--method"), QLatin1String(method),
                        QStringLiteral("--n"), QString::number(n), QStringLiteral("--format"), QStringLiteral("json")});
            const QJsonObject one = QJsonDocument::fromJson(fit.Out.toUtf8()).object();
            const QJsonObject st = one.value(QStringLiteral("statistics")).toObject();
            const auto near = [](const QJsonValue& a, const QJsonValue& b) {
                Extended x = 0, y = 0;
                return TextToFloat(a.toString(), x) && TextToFloat(b.toString(), y)
                       && std::fabs(x - y) <= 1e-12L * std::fabs(y);
            };
            EXPECT_TRUE(near(row.value(QStringLiteral("relative_error_percent")),
                             st.value(QStringLiteral("relative_error_percent"))));
            // M is the largest |Y - F(X)|: the statistics print the signed extremes.
            Extended hi = 0, lo = 0, m = 0;
            ASSERT_TRUE(TextToFloat(st.value(QStringLiteral("max_abs_error")).toString(), hi));
            ASSERT_TRUE(TextToFloat(st.value(QStringLiteral("min_abs_error")).toString(), lo));
            ASSERT_TRUE(TextToFloat(row.value(QStringLiteral("max_abs_error")).toString(), m));
            EXPECT_LE(std::fabs(m - std::max(hi, -lo)), 1e-12L * std::max(hi, -lo));
            // The scan's digits of a least-squares fit are a lower estimate: never more than the run's.
            if (fourier)
                EXPECT_EQ(row.value(QStringLiteral("digits")), one.value(QStringLiteral("digits")));
            else
                EXPECT_LE(row.value(QStringLiteral("digits")).toString().toInt(),
                          one.value(QStringLiteral("digits")).toString().toInt());
            const QJsonValue v = row.value(QStringLiteral("validation_error_percent"));
            if (n > foldLimit) {
                EXPECT_TRUE(v.isNull());
                continue;
            }
            Extended value = 0;
            ASSERT_TRUE(TextToFloat(v.toString(), value)) << v.toString().toStdString();
            if (value < bestV) {
                bestV = value;
                best = n;
            }
        }
        EXPECT_EQ(doc.value(QStringLiteral("recommended_n")).toInt(), best);

        const CommandLineRun tsv = scan(method, "tsv");
        ASSERT_EQ(tsv.Status, CommandLineOk);
        const QStringList lines = tsv.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), limit + 2);
        EXPECT_EQ(lines[0],
                  QStringLiteral("n\trelative_error_percent\tvalidation_error_percent\tmax_abs_error\tdigits"));
        for (int n = 1; n <= limit; ++n) {
            const QJsonObject row = rows[n - 1].toObject();
            const QJsonValue digits = row.value(QStringLiteral("digits"));
            const QStringList want{QString::number(n), row.value(QStringLiteral("relative_error_percent")).toString(),
                                   row.value(QStringLiteral("validation_error_percent")).toString(),
                                   row.value(QStringLiteral("max_abs_error")).toString(),
                                   digits.isNull() ? QString() : QString::number(digits.toInt())};
            EXPECT_EQ(lines[n], want.join(QLatin1Char('\t')));
        }
        EXPECT_EQ(lines.last(), QStringLiteral("recommended_n\t") + QString::number(best));

        const CommandLineRun text = scan(method, "text");
        ASSERT_EQ(text.Status, CommandLineOk);
        EXPECT_TRUE(text.Out.contains(QStringLiteral("\nРекомендуемый индекс: ") + QString::number(best) + '\n'))
            << text.Out.toStdString();
        EXPECT_TRUE(text.Out.contains(QStringLiteral("\n") + QString::number(limit) + '\t'));
    }
}

TEST_F(CommandLine, ScanRefusalsSayWhyWithTheirStatus)
{
    const QString path = PositiveTable();
    const struct {
        QStringList Args;
        int Status;
    } rows[] = {
        {{QStringLiteral("--scan"), path}, CommandLineUsage},
        {{QStringLiteral("--scan"), path, QStringLiteral("--method"), QStringLiteral("x,ln")}, CommandLineUsage},
        {{QStringLiteral("--scan"), path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
          QStringLiteral("3")},
         CommandLineUsage},
        {{QStringLiteral("--scan"), path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n-max"),
          QStringLiteral("0")},
         CommandLineUsage},
        {{QStringLiteral("--scan"), path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--folds"),
          QStringLiteral("1")},
         CommandLineUsage},
        {{QStringLiteral("--fit"), path, QStringLiteral("--method"), QStringLiteral("x"), QStringLiteral("--n"),
          QStringLiteral("3"), QStringLiteral("--folds"), QStringLiteral("4")},
         CommandLineUsage},
        {{QStringLiteral("--scan"), Write(QStringLiteral("one.txt"), "1 1\n1 2\n1 3\n"), QStringLiteral("--method"),
          QStringLiteral("x")},
         CommandLineFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Args.join(' ').toStdString());
        const CommandLineRun r = RunCli(row.Args);
        EXPECT_EQ(r.Status, row.Status);
        EXPECT_TRUE(r.Out.isEmpty());
        EXPECT_TRUE(r.Err.startsWith(QStringLiteral("fitora: "))) << r.Err.toStdString();
    }
    // --n-max and --folds narrow the scan.
    const CommandLineRun narrow =
        RunCli({QStringLiteral("--scan"), path, QStringLiteral("--method"), QStringLiteral("x"),
                QStringLiteral("--n-max"), QStringLiteral("3"), QStringLiteral("--folds"), QStringLiteral("3"),
                QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(narrow.Status, CommandLineOk);
    const QJsonObject doc = QJsonDocument::fromJson(narrow.Out.toUtf8()).object();
    EXPECT_EQ(doc.value(QStringLiteral("rows")).toArray().size(), 3);
    EXPECT_EQ(doc.value(QStringLiteral("folds")).toInt(), 3);
}

// The command line in English: what scripts read does not change, the prose is English.
class EnglishCommandLine : public CommandLine {
protected:
    QString Path;
    void SetUp() override { Path = PositiveTable(); }
    static std::pair<CommandLineRun, CommandLineRun> Both(const QStringList& args)
    {
        return InBothLanguages<CommandLineRun>([&] { return RunCli(args); });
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
    const QString project =
        Write(QStringLiteral("bad.tf1"), "PROGRAMM=FITORA02\r\nPROJECT=p\r\nX0=1\r\nY0=zz\r\nX1=2\r\nY1=3\r\nQ2=1\r\n"
                                         "Y2=1\r\nX3=4\r\nY3=5\r\nX4=5\r\nY4=6\r\n");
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
