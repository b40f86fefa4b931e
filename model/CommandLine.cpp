/*
 * Runs the program without a window: it recognises such a run from the arguments, parses them,
 * loads the points of a project or a text table, fits a series or scans the indexes, and writes
 * the result as text, TSV or JSON. RunCommandLine drives the sequence: ParseOptions fills
 * CommandLineOptions, LoadPoints fills the table of one ApproximationRequest, and then either
 * RunScan or RunOne uses that table. RunOne turns one method and index into a FitRun, whose
 * RunReport does the printing. Results go to the out stream and messages to err, so a script can
 * read the result alone. WriteCommandLineOutput belongs after the run, since it takes the finished
 * bytes and the run's status and may change that status.
 */
#include "model/CommandLine.h"
#include "model/ApproximationRun.h"
#include "model/ComparisonTable.h"
#include "model/IndexScan.h"
#include "model/KeptFits.h"
#include "core/NumberText.h"
#include "io/FileError.h"
#include "io/ImportText.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

enum class OutputFormat { Text, Tsv, Json };

// What the arguments ask for.
struct CommandLineOptions {
    // Set by --fit and by --scan alike; when both are given, the later one decides the file and
    // Scan together.
    QString File;
    // The parser leaves MethodRow, MethodName and Index alone. RunCommandLine fills them for each
    // combination from the two lists below, so they hold nothing useful before that, and a scan
    // reads MethodRows directly.
    int MethodRow = -1; // row of the method table
    QString MethodName; // as given: x, 1/x, exp, ln, fourier
    int32_t Index = 0;
    // Every method and index of the lists; a run fits each combination, methods outermost.
    QList<int> MethodRows;
    QList<int32_t> Indexes;
    bool EqualWeights = false;
    bool Classic = false;
    bool Sort = false;
    // Read only when SeparatorGiven is set. Without --sep, LoadPoints chooses the separator
    // itself, so this Tab is not what a plain run uses.
    SeparatorKind Split = SeparatorKind::Tab;
    QString OtherSeparator; // the character of --sep CHAR
    bool SeparatorGiven = false;
    OutputFormat Format = OutputFormat::Text;
    bool Help = false;
    bool Version = false;
    // --scan: every index of the method instead of one; 0 takes the scan's own limit and folds.
    bool Scan = false;
    // 0 can stand for "not given" in both fields because the parser refuses --n-max below 1 and
    // --folds below 2.
    int ScanMax = 0;
    int ScanFolds = 0;
};

// The options of a run without a window, and whether each takes a value: none of them means
// anything to the window.
struct OptionName {
    // Spelled as its own table needs it: with the dashes in kFitOptions, without them in
    // kQtOptions, so the caller of FindOption must strip the dashes for the second table only.
    const char* Name;
    bool TakesValue;
};
// --help, -h, --version and --lang are missing here because both parsers deal with them apart from
// this table. --classic and --sort are listed although ParseOptions handles them before its
// lookup: WindowArgumentError needs them to say that they belong to --fit. A new option that takes
// a value also needs its own branch in ParseOptions.
constexpr OptionName kFitOptions[] = {{"--fit", true},      {"--method", true}, {"--n", true},     {"--weights", true},
                                      {"--classic", false}, {"--sep", true},    {"--sort", false}, {"--format", true},
                                      {"--scan", true},     {"--n-max", true},  {"--folds", true}};

// Qt's own options, which the window's application takes out of the arguments before the program
// sees them (Qt accepts each with one dash or two, a few also as -name=value).
constexpr OptionName kQtOptions[] = {{"platform", true},
                                     {"platformpluginpath", true},
                                     {"platformtheme", true},
                                     {"plugin", true},
                                     {"qwindowgeometry", true},
                                     {"geometry", true},
                                     {"qwindowicon", true},
                                     {"icon", true},
                                     {"qwindowtitle", true},
                                     {"title", true},
                                     {"session", true},
                                     {"style", true},
                                     {"stylesheet", true},
                                     {"display", true},
                                     {"name", true},
                                     {"visual", true},
                                     {"qmljsdebugger", false},
                                     {"reverse", false},
                                     {"testability", false},
                                     {"widgetcount", false},
                                     {"dograb", false},
                                     {"nograb", false},
                                     {"qdevel", false},
                                     {"qdebug", false}};

// The match is exact and case-sensitive. The pointer returned points into the table passed in, so
// it stays valid as long as that table does; null means the name is not listed.
const OptionName* FindOption(const auto& table, const QString& name)
{
    for (const OptionName& o : table)
        if (name == QLatin1String(o.Name)) return &o;
    return nullptr;
}

QString LanguageArgumentError()
{
    return QCoreApplication::translate("CommandLine", "параметр --lang принимает ru или en");
}

// The arguments that ask for a run without a window whatever else they hold.
bool NamesCommandLine(const QStringList& args)
{
    // Looks at each argument without regard to its position, so one of these words counts even
    // where it stands as the value of another option.
    for (const QString& a : args)
        if (a == QLatin1String("--fit") || a == QLatin1String("--scan") || a == QLatin1String("--help")
            || a == QLatin1String("-h") || a == QLatin1String("--version"))
            return true;
    return false;
}

QString UnknownOptionText(const QString& option)
{
    return QCoreApplication::translate("CommandLine", "неизвестный параметр: %1").arg(option);
}

// What is wrong with the arguments of the window, empty when nothing is: an option the window
// does not know, or one that only a run with --fit uses. Checked before any display is opened, so
// that a mistyped option is told in words instead of a window that opens on something else.
QString WindowArgumentError(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An empty argument and a lone dash are shorter than two characters and so pass as file
        // names too.
        if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) continue; // a file to open
        if (a == QLatin1String("--lang")) {
            // The value is checked here and then stepped over, so that "en" in "--lang en" is not
            // examined as an argument of its own.
            if (i + 1 >= args.size() || !LanguageOfCode(args[i + 1])) return LanguageArgumentError();
            ++i;
            continue;
        }
        if (FindOption(kFitOptions, a))
            return QCoreApplication::translate("CommandLine", "параметр %1 действует только вместе с --fit ФАЙЛ")
                .arg(a);
        // Brings the spellings Qt accepts to the bare name in the table: "-style", "--style" and
        // "--style=fusion" all become "style". The position of "=" is kept because it tells below
        // whether the value is already inside this argument.
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) name.truncate(eq);
        const OptionName* qt = FindOption(kQtOptions, name);
        if (!qt) return UnknownOptionText(a);
        // With "-style fusion" the value is the next argument and must be skipped; with
        // "-style=fusion" it is already consumed, and skipping would hide the following argument
        // from the check.
        if (qt->TakesValue && eq < 0) ++i;
    }
    return {};
}

// --method names in the order of the method table.
constexpr std::array<const char*, 5> kMethodNames = {"x", "1/x", "exp", "ln", "fourier"};

// One line of a message that may hold line breaks and the boxes' leading blanks.
QString OneLine(const QString& text)
{
    // Static, so the pattern is compiled once and not for each message. A run such as a line break
    // followed by four blanks becomes a single blank, which keeps each message on one line of
    // stderr.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

// 21 significant digits: enough for an 80-bit value to read back exactly.
QString Full(Extended v) { return FloatToText(v, QLatin1Char('.'), 21); }

// Parses the arguments; false with the reason in error for a usage error.
bool ParseOptions(const QStringList& args, CommandLineOptions& o, QString& error)
{
    // These record that the option was given at all, which the checks after the loop need. Those
    // checks wait until the loop has ended so that the order of the options on the command line
    // does not matter.
    bool haveMethod = false, haveIndex = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Stops the parsing at once with success, leaving the rest unread and the required options
        // unchecked. So "--help --bogus" prints the help, while "--bogus --help" ends with the
        // error for the first argument.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.Help = true;
            return true;
        }
        if (a == QLatin1String("--version")) {
            o.Version = true;
            return true;
        }
        if (a == QLatin1String("--classic")) {
            o.Classic = true;
            continue;
        }
        if (a == QLatin1String("--sort")) {
            o.Sort = true;
            continue;
        }
        if (a == QLatin1String("--lang")) {
            // Chosen before the application's texts are, by the program's start.
            if (i + 1 >= args.size() || !LanguageOfCode(args[i + 1])) {
                error = LanguageArgumentError();
                return false;
            }
            ++i;
            continue;
        }
        // The options without a value have been handled above, so what remains must be a listed
        // option that takes one. A bare word such as data.txt also ends here as unknown: the file
        // is accepted only as the value of --fit or --scan.
        const OptionName* option = FindOption(kFitOptions, a);
        if (!option || !option->TakesValue) {
            error = UnknownOptionText(a);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = QCoreApplication::translate("CommandLine", "у параметра %1 нет значения").arg(a);
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so a file name may begin
        // with a dash, and "--n -3" is refused by the range check below rather than as an unknown
        // option.
        const QString v = args[++i];
        if (a == QLatin1String("--fit") || a == QLatin1String("--scan")) {
            o.File = v;
            o.Scan = a == QLatin1String("--scan");
        } else if (a == QLatin1String("--n-max") || a == QLatin1String("--folds")) {
            int32_t value = 0;
            // Cross-checking needs at least two groups of points, one to hold out and one to fit
            // on; for the index limit 1 is the lowest index there is.
            const int lowest = a == QLatin1String("--folds") ? 2 : 1;
            if (!TryStrToIndex(v, value) || value < lowest) {
                //: %1 is the option, %2 its lowest value, %3 the value given
                error = QCoreApplication::translate("CommandLine", "значение %1 должно быть целым числом от %2: %3")
                            .arg(a, IntToText(lowest), v);
                return false;
            }
            (a == QLatin1String("--n-max") ? o.ScanMax : o.ScanFolds) = value;
        } else if (a == QLatin1String("--method")) {
            // A repeated --method replaces the earlier list instead of adding to it; --n below
            // works the same way.
            o.MethodRows.clear();
            // split keeps empty parts, so "x,,ln" or a trailing comma gives an empty name, which
            // matches no method and is refused. Duplicates are kept: "x,x" is fitted twice.
            for (const QString& name : v.split(QLatin1Char(','))) {
                int row = -1;
                // The position in kMethodNames becomes the row of the method table, so the two
                // must keep the same order. Case and surrounding blanks are ignored, so "Fourier"
                // gives row 4.
                for (size_t m = 0; m < kMethodNames.size(); ++m)
                    if (name.trimmed().compare(QLatin1String(kMethodNames[m]), Qt::CaseInsensitive) == 0) row = int(m);
                if (row < 0) {
                    error = QCoreApplication::translate("CommandLine",
                                                        "неизвестный метод: %1 (x, 1/x, exp, ln или fourier)")
                                .arg(name);
                    return false;
                }
                o.MethodRows.append(row);
            }
            haveMethod = true;
        } else if (a == QLatin1String("--n")) {
            o.Indexes.clear();
            for (const QString& text : v.split(QLatin1Char(','))) {
                int32_t index = 0;
                // Zero and negative numbers are refused here, before the file is read, so the
                // later steps get indexes from 1 up. Whether an index is too high for the number
                // of points is known only after the fit is tried.
                if (!TryStrToIndex(text, index) || index <= 0) {
                    error = QCoreApplication::translate(
                                "CommandLine", "индекс ряда --n должен быть целым числом от 1 до 2147483647: %1")
                                .arg(text);
                    return false;
                }
                o.Indexes.append(index);
            }
            haveIndex = true;
        } else if (a == QLatin1String("--weights")) {
            if (v == QLatin1String("equal"))
                o.EqualWeights = true;
            else if (v == QLatin1String("trapezoid"))
                o.EqualWeights = false;
            else {
                error = QCoreApplication::translate("CommandLine", "веса точек --weights: trapezoid или equal, а не %1")
                            .arg(v);
                return false;
            }
        } else if (a == QLatin1String("--sep")) {
            // Tells an explicit "--sep tab" from no --sep at all; Split is Tab in both cases, but
            // LoadPoints treats them differently.
            o.SeparatorGiven = true;
            if (v == QLatin1String("tab"))
                o.Split = SeparatorKind::Tab;
            else if (v == QLatin1String("semicolon"))
                o.Split = SeparatorKind::Semicolon;
            else if (v == QLatin1String("newline"))
                o.Split = SeparatorKind::Paragraph;
            else if (v.size() == 1) {
                // size() counts UTF-16 units, so one character outside the basic plane has size 2
                // and goes to the error below. The named words are compared first, but as they are
                // longer than one character they cannot clash with this case.
                o.Split = SeparatorKind::Other;
                o.OtherSeparator = v;
            } else {
                error = QCoreApplication::translate(
                            "CommandLine", "разделитель --sep: tab, semicolon, newline или один символ, а не %1")
                            .arg(v);
                return false;
            }
        } else {
            // Only --format is left at this point, since each of the other options with a value in
            // kFitOptions has its branch above. An option added to that table without a branch
            // would be read as a format.
            if (v == QLatin1String("text"))
                o.Format = OutputFormat::Text;
            else if (v == QLatin1String("tsv"))
                o.Format = OutputFormat::Tsv;
            else if (v == QLatin1String("json"))
                o.Format = OutputFormat::Json;
            else {
                error =
                    QCoreApplication::translate("CommandLine", "формат --format: text, tsv или json, а не %1").arg(v);
                return false;
            }
        }
    }
    // A scan tries the indexes itself, so --n contradicts it, and its output has room for one
    // method only. Returning here also keeps the --fit checks below from demanding --n.
    if (o.Scan) {
        if (!haveMethod || o.MethodRows.size() != 1 || haveIndex) {
            error = QCoreApplication::translate("CommandLine", "--scan ФАЙЛ нужен один метод --method и не нужен --n");
            return false;
        }
        return true;
    }
    // A value above 0 means the option was given; a plain fit has no use for it and refuses it
    // rather than dropping it silently.
    if (o.ScanMax > 0 || o.ScanFolds > 0) {
        error = QCoreApplication::translate("CommandLine",
                                            "параметры --n-max и --folds действуют только вместе с --scan ФАЙЛ");
        return false;
    }
    // Also the answer to an empty argument list, which contains nothing wrong in itself but asks
    // for no run.
    if (o.File.isEmpty() || !haveMethod || !haveIndex) {
        error = QCoreApplication::translate("CommandLine", "нужны --fit ФАЙЛ, --method и --n");
        return false;
    }
    return true;
}

void PrintJournal(const LoadJournal& journal, QTextStream& err)
{
    // The entries go to err, not to the result, each flattened by OneLine so that one entry is one
    // line.
    for (const LoadJournalEntry& e : journal) err << OneLine(e.Text) << '\n';
}

bool IsProjectFile(const QString& path, const QStringList& lines)
{
    // The name decides first; otherwise the first line does, so a project saved under another
    // extension is still read as a project and not as a table of numbers.
    if (IsProjectFileName(path)) return true;
    return !lines.isEmpty() && TrimControl(lines.first()) == ProjectKeyLine;
}

// Why a project was not loaded, in the words of the journal line above it.
QString RefusalReason(ProjectRead::LoadVerdict verdict)
{
    // Accepted is listed only to complete the switch: LoadPoints asks for a reason when the
    // project was not accepted. The two verdicts about too little content share the text after the
    // switch.
    switch (verdict) {
    case ProjectRead::BadKeys: return QCoreApplication::translate("CommandLine", "это не файл проекта");
    case ProjectRead::TooManyPoints:
        return QCoreApplication::translate("CommandLine", "в нём больше %1 точек").arg(IntToText(MaxTablePoints));
    case ProjectRead::TooFewLines:
    case ProjectRead::TooFewPoints:
    case ProjectRead::Accepted: break;
    }
    return QCoreApplication::translate("CommandLine", "в нём меньше трёх точек");
}

// Reads the points of a project or a text table; false after its message on err.
bool LoadPoints(const CommandLineOptions& o, PointTable& points, QTextStream& err)
{
    const QString shown = ShownFileName(o.File);
    QStringList lines;
    QString error;
    qsizetype fileLines = 0;
    // The kind of file is not known until its lines are read, so the limit is the larger of what a
    // project and a table need. fileLines receives a count kept apart from the list and is handed
    // to both readers, because the list may be cut before they see it.
    if (!ReadTextFileLines(o.File, lines, error, std::max<qsizetype>(MaxProjectLines + 1, MaxImportLines),
                           &fileLines)) {
        //: %1 is the file's name, %2 the reason
        err << QCoreApplication::translate("CommandLine", "fitora: файл %1 не прочитан: %2").arg(shown, OneLine(error))
            << '\n';
        return false;
    }
    if (IsProjectFile(o.File, lines)) {
        ProjectRead r = ReadProjectLines(lines, fileLines);
        // Printed before the verdict is looked at, so the lines that explain a refusal stand above
        // the refusal itself.
        PrintJournal(r.Journal, err);
        if (!r.IsAccepted()) {
            //: %1 is the file's name, %2 the reason
            err << QCoreApplication::translate("CommandLine", "fitora: файл %1 не загружен: %2")
                       .arg(shown, RefusalReason(r.Verdict))
                << '\n';
            return false;
        }
        // Bad lines and bad values do not stop the run. They are counted and reported on err, and
        // the fit goes on with the points that were read, a bad value standing as 0.
        if (r.BadLines > 0)
            err << QCoreApplication::translate("CommandLine", "Пропущены некорректные строки файла: ") << r.BadLines
                << '\n';
        if (r.BadValues > 0)
            err << QCoreApplication::translate("CommandLine", "Значения, которые не являются числами (взяты как 0): ")
                << r.BadValues << '\n';
        points = std::move(r.Points);
        return true;
    }
    // The read above may have let in more lines than a table is allowed, because its limit also
    // had to cover projects. The surplus is dropped here, before the import.
    if (lines.size() > MaxImportLines) lines.resize(MaxImportLines);
    // A text table: TAB unless told otherwise, and a run of blanks or TABs separates the columns.
    const SeparatorKind kind = o.SeparatorGiven ? o.Split : SeparatorKind::Other;
    // Without --sep the separator is a blank of the Other kind, not the Tab that Split starts
    // with.
    const QString other = o.SeparatorGiven ? o.OtherSeparator : QStringLiteral(" ");
    const ImportRead r = ReadImportLines(lines, kind, ImportSeparator(kind, other), fileLines);
    PrintJournal(r.Journal, err);
    if (!r.Read) {
        //: %1 is the file's name, %2 the count of pairs read
        err << QCoreApplication::translate("CommandLine",
                                           "fitora: в файле %1 прочитано пар чисел X и Y: %2, а нужно не меньше трёх")
                   .arg(shown, QString::number(r.Pairs))
            << '\n';
        return false;
    }
    // The table is handed over only on success; on each failing path points is left as the caller
    // gave it.
    points = r.Points;
    return true;
}

// The first line of a text output: the method's title.
QString MethodLine(int methodRow)
{
    return QCoreApplication::translate("CommandLine", "Метод: %1").arg(MethodTitle(methodRow));
}

// One figure of the statistics for all three formats: Key is the fixed name in TSV and JSON, Title
// the text for people. Adding a row to kStatistics adds the figure to each format at once.
struct StatisticsRow {
    const char* Key;
    const char* Title;
    // A pointer to member, applied as Statistics.*Value, so one loop can read a different field
    // for each row.
    Extended ErrorStatistics::*Value;
};
// QT_TRANSLATE_NOOP only marks the titles for extraction; they are translated when Text prints
// them, under the same context, by which time the language is known. The order here is the order
// of the text and TSV output, while QJsonObject sorts its keys by name.
const std::array<StatisticsRow, 6> kStatistics = {{
    {"max_abs_error", QT_TRANSLATE_NOOP("CommandLine", "Максимум абсолютной ошибки аппроксимации"),
     &ErrorStatistics::MaxAbsError},
    {"min_abs_error", QT_TRANSLATE_NOOP("CommandLine", "Минимум абсолютной ошибки аппроксимации"),
     &ErrorStatistics::MinAbsError},
    {"area_table", QT_TRANSLATE_NOOP("CommandLine", "Абсолютная площадь под исходной табличной функцией"),
     &ErrorStatistics::AreaTabFun},
    {"area_series", QT_TRANSLATE_NOOP("CommandLine", "Абсолютная площадь под аппроксимирующим рядом"),
     &ErrorStatistics::AreaAproxFun},
    {"area_error", QT_TRANSLATE_NOOP("CommandLine", "Абсолютная площадь под функцией ошибок"),
     &ErrorStatistics::AreaErrFun},
    {"relative_error_percent", QT_TRANSLATE_NOOP("CommandLine", "Относительная (по площади) ошибка в процентах"),
     &ErrorStatistics::RelativeError},
}};

// What a finished run prints.
struct RunReport {
    // Options and Outcome are references into the FitRun that made the report, so a report must
    // not outlive that run or be kept while the run is moved.
    const CommandLineOptions& Options;
    const ApproximationOutcome& Outcome;
    QString DigitsLine; // empty for a Fourier series
    QString WeightsLine;

    const FittedSeries& Series() const { return Outcome.Series; }
    bool Fourier() const { return Outcome.Series.Family == SeriesFamily::Fourier; }

    void Text(QTextStream& out) const
    {
        out << MethodLine(Options.MethodRow) << '\n';
        // The formula is printed exactly as it comes, with no blank added after the colon; the TSV
        // and JSON outputs trim it because there it must be a bare value.
        out << QCoreApplication::translate("CommandLine", "Вид функций ряда:") << Outcome.Formula << '\n';
        if (Fourier()) {
            out << QCoreApplication::translate("CommandLine", "Период: ") << Full(Series().Period) << '\n';
            out << QCoreApplication::translate("CommandLine", "Коэффициенты (n, An, Bn, Cn, Pn):") << '\n';
            // Counted from 0, so the first line is the harmonic of index 0, as in the list.
            for (qsizetype k = 0; k < Series().Harmonics.size(); ++k) {
                const Harmonic& c = Series().Harmonics[k];
                out << k << '\t' << Full(c.A) << '\t' << Full(c.B) << '\t' << Full(c.C) << '\t' << Full(c.P) << '\n';
            }
        } else {
            out << QCoreApplication::translate("CommandLine", "Коэффициенты (n, An):") << '\n';
            for (qsizetype i = 0; i < Series().Coeffs.size(); ++i) out << i << '\t' << Full(Series().Coeffs[i]) << '\n';
        }
        out << QCoreApplication::translate("CommandLine", "Статистика:") << '\n';
        for (const StatisticsRow& s : kStatistics)
            out << QCoreApplication::translate("CommandLine", s.Title) << QStringLiteral(": ")
                << Full(Outcome.Statistics.*s.Value) << '\n';
        if (!DigitsLine.isEmpty()) out << DigitsLine << '\n';
        if (!WeightsLine.isEmpty()) out << WeightsLine << '\n';
    }

    // Writes two blocks parted by an empty line: name and value pairs, then a coefficient table
    // with its own heading. A reader can split at the empty line. The names are fixed and
    // untranslated, but the digits and weights values are the same sentences that Text prints.
    void Tsv(QTextStream& out) const
    {
        out << "method\t" << Options.MethodName << '\n' << "n\t" << Options.Index << '\n';
        out << "formula\t" << Outcome.Formula.trimmed() << '\n';
        if (Fourier()) out << "period\t" << Full(Series().Period) << '\n';
        for (const StatisticsRow& s : kStatistics) out << s.Key << '\t' << Full(Outcome.Statistics.*s.Value) << '\n';
        if (!DigitsLine.isEmpty()) out << "digits\t" << DigitsLine << '\n';
        if (!WeightsLine.isEmpty()) out << "weights\t" << WeightsLine << '\n';
        out << '\n';
        if (Fourier()) {
            out << "k\tA\tB\tC\tP\n";
            for (qsizetype k = 0; k < Series().Harmonics.size(); ++k) {
                const Harmonic& c = Series().Harmonics[k];
                out << k << '\t' << Full(c.A) << '\t' << Full(c.B) << '\t' << Full(c.C) << '\t' << Full(c.P) << '\n';
            }
        } else {
            out << "i\tA\n";
            for (qsizetype i = 0; i < Series().Coeffs.size(); ++i) out << i << '\t' << Full(Series().Coeffs[i]) << '\n';
        }
    }

    void Json(QTextStream& out) const { out << QJsonDocument(JsonObject()).toJson(QJsonDocument::Indented); }

    // Kept apart from Json so that a run over lists can put the same object into its "fits" array;
    // a single run prints it as the whole document.
    QJsonObject JsonObject() const
    {
        // Real numbers as strings: JSON's numbers are doubles and would lose the 80-bit digits.
        QJsonObject o;
        o[QStringLiteral("method")] = Options.MethodName;
        o[QStringLiteral("n")] = Options.Index;
        o[QStringLiteral("formula")] = Outcome.Formula.trimmed();
        // The element type depends on the method: objects with A, B, C and P for a Fourier series,
        // plain strings for the others.
        QJsonArray coeffs;
        if (Fourier()) {
            o[QStringLiteral("period")] = Full(Series().Period);
            for (const Harmonic& c : Series().Harmonics)
                coeffs.append(QJsonObject{{QStringLiteral("A"), Full(c.A)},
                                          {QStringLiteral("B"), Full(c.B)},
                                          {QStringLiteral("C"), Full(c.C)},
                                          {QStringLiteral("P"), Full(c.P)}});
        } else {
            for (const Extended& a : Series().Coeffs) coeffs.append(Full(a));
        }
        o[QStringLiteral("coefficients")] = coeffs;
        QJsonObject st;
        for (const StatisticsRow& s : kStatistics) st[QLatin1String(s.Key)] = Full(Outcome.Statistics.*s.Value);
        o[QStringLiteral("statistics")] = st;
        // Always both keys, so that a script reads them the same way for every method.
        o[QStringLiteral("digits")] = Outcome.HasDigits() ? DigitsFigure(Outcome.Digits) : QJsonValue();
        // A Fourier fit gets null here, since point weights are reported only for the other
        // methods.
        o[QStringLiteral("weights")] =
            Fourier() ? QJsonValue()
                      : QJsonValue(Options.EqualWeights ? QStringLiteral("equal") : QStringLiteral("trapezoid"));
        return o;
    }
};

// One combination of a method and an index: its outcome, and what is printed of it.
struct FitRun {
    // A copy, not a reference: MethodRow, MethodName and Index differ from run to run, and the
    // report reads them later, when the whole list has been fitted.
    CommandLineOptions Options;
    ApproximationOutcome Outcome;
    QString Name; // as the comparison page names a kept fit
    // Filled by RunOne only when the outcome is not fitted; in that case the two lines below stay
    // empty.
    QString Why;  // no result: the reason, on one line
    QString DigitsLine;
    QString WeightsLine;

    // The report refers to this object's Options and Outcome, so use it while the FitRun is alive
    // and in place, as the callers do.
    RunReport Report() const { return RunReport{Options, Outcome, DigitsLine, WeightsLine}; }

    // A result that cannot be trusted still prints, but a script must be able to notice; so must
    // a result with a clipped or a less precise value (the digits warning is in the output).
    void TellWarnings(QTextStream& err, const QString& name) const
    {
        // The digits warning is left out by comparing texts. This works because RunOne stores the
        // text of DigitsWarning unchanged in DigitsLine; decorating that line would make the
        // warning appear a second time on err.
        for (const QString& w : Outcome.Warnings)
            if (w != DigitsLine)
                err << QStringLiteral("fitora: ") << (name.isEmpty() ? QString() : name + QStringLiteral(": ")) << w
                    << '\n';
    }
};

// The request comes by value: the method and index are written into this run's own copy, and the
// caller's request, with its table, serves the next combination unchanged. The workspace is also
// local, so no run sees what another left in it. Failure is reported through the result, not
// printed here.
FitRun RunOne(const CommandLineOptions& o, ApproximationRequest request)
{
    FitRun run{o, {}, {}, {}, {}, {}};
    request.MethodRow = o.MethodRow;
    request.IndexText = IntToText(o.Index);
    NumericsWorkspace ws;
    run.Outcome = Approximate(request, ws);
    // A second outcome that carries only what the name is made of, filled from what was asked for
    // rather than from the result. So a run that failed still has a name for its heading, its
    // column and its message.
    ApproximationOutcome named;
    named.MethodRow = o.MethodRow;
    named.Family = MethodTable[size_t(o.MethodRow)].Family;
    named.Index = o.Index;
    named.EqualWeights = o.EqualWeights;
    named.ClassicArithmetic = o.Classic;
    run.Name = KeptFitName(named);
    const ApproximationOutcome& outcome = run.Outcome;
    if (!outcome.IsFitted()) {
        QString why;
        // The last row of kMethodNames is fourier, and only it gets the wording about the
        // interpolation level; a method appended after it would take over that test. For example,
        // index 50 with a highest allowed index of 10 gives a message naming 50 and 10, and no fit
        // is made with 10.
        if (outcome.Verdict == RunVerdict::Lowered) {
            // The window lowers the index for the next press; here nothing is lowered, only refused.
            //: %1 is the index asked for, %2 the highest index allowed
            why = (o.MethodRow == int(kMethodNames.size()) - 1
                       ? QCoreApplication::translate("CommandLine",
                                                     "индекс ряда %1 выше уровня интерполяции (см. теорему "
                                                     "Котельникова): наибольший допустимый индекс: %2")
                       //: %1 is the index asked for, %2 the highest index allowed
                       : QCoreApplication::translate("CommandLine",
                                                     "индекс ряда %1 выше допустимого для метода и числа точек "
                                                     "таблицы: наибольший допустимый индекс: %2"))
                      .arg(IntToText(o.Index), IntToText(outcome.HighestIndex));
        } else if (outcome.Verdict == RunVerdict::Refused) {
            why = OneLine(outcome.BoxText);
        } else {
            // The failure's box, or the reason the journal gives for it.
            QStringList boxes;
            // There may be several error entries; they are joined with blanks into one line. The
            // status text stands in when the journal has none.
            for (const JournalEntry& e : outcome.Journal)
                if (e.Step == JournalStep::Error) boxes.append(OneLine(e.Text));
            why = boxes.isEmpty() ? OneLine(outcome.Status) : boxes.join(QLatin1Char(' '));
        }
        // A last resort, so that the message after the name of the run does not end in nothing
        // when the outcome carries no text of its own.
        if (why.isEmpty())
            why = outcome.Verdict == RunVerdict::Failed
                      ? FailedFinishText()
                      : QCoreApplication::translate("CommandLine", "аппроксимация не выполнена");
        run.Why = why;
        return run;
    }
    // The accuracy estimate and the weights apply to least squares only, so a Fourier run leaves
    // both lines empty and the reports skip them. When there is a warning about the digits, it
    // takes the place of the usual digits text.
    const bool leastSquares = outcome.Series.Family == SeriesFamily::LeastSquares;
    const QString warning = leastSquares ? DigitsWarning(outcome.Digits) : QString();
    run.DigitsLine = !leastSquares ? QString() : warning.isEmpty() ? DigitsText(outcome.Digits) : warning;
    run.WeightsLine = leastSquares ? WeightsText(o.EqualWeights) : QString();
    return run;
}

} // namespace

// True for wrong window arguments as well: the run then goes to RunCommandLine, which finds the
// same error again and prints it, without a window being opened.
bool IsCommandLineRun(const QStringList& args)
{
    return NamesCommandLine(args) || !WindowArgumentError(args).isEmpty();
}

// Gives the first argument that is neither an option nor the value of --lang, or an empty string.
// It knows no other option with a value, so Qt's own must already be gone: with "-platform
// offscreen" still in the list, "offscreen" would be taken for the file.
QString FileArgument(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lang")) ++i;
        else if (!args[i].startsWith(QLatin1Char('-'))) return args[i];
    }
    return {};
}

// The last valid --lang wins. A value that is not a language leaves an earlier choice in place,
// and a --lang at the very end is ignored; no error is raised here because the argument checks
// report both cases.
std::optional<InterfaceLanguage> LanguageArgument(const QStringList& args)
{
    std::optional<InterfaceLanguage> language;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--lang")) {
            if (const auto chosen = LanguageOfCode(args[i + 1])) language = chosen;
            ++i;
        }
    return language;
}

// The whole text is one translation entry looked up by its source, so changing any character here
// needs the same change in the translation, or the Russian text is shown. The options, their
// values and defaults repeat what ParseOptions accepts and have to be changed with it.
QString CommandLineHelp()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Использование:\n"
        "  fitora --fit ФАЙЛ --method x|1/x|exp|ln|fourier --n N [--weights trapezoid|equal] [--classic]\n"
        "         [--sep tab|semicolon|newline|СИМВОЛ] [--sort] [--format text|tsv|json]\n"
        "  fitora --scan ФАЙЛ --method М [--n-max N] [--folds K] [--weights ...] [--classic] [--sep ...]\n"
        "         [--sort] [--format text|tsv|json]\n"
        "  fitora [--lang ru|en] [ФАЙЛ]   открыть окно программы (с проектом .tf1 или импортом текстового файла)\n"
        "\n"
        "Аппроксимация без окна: читает проект (.tf1) или текстовую таблицу X и Y (по умолчанию\n"
        "столбцы разделены TAB или пробелами), выводит коэффициенты (21 значащая цифра), вид функций\n"
        "ряда, статистику и оценку числа верных цифр. Сообщения о строках файла - в stderr.\n"
        "\n"
        "  --fit ФАЙЛ        файл проекта или текстовая таблица\n"
        "  --method М        x, 1/x, exp, ln (метод наименьших квадратов) или fourier (ряд Фурье)\n"
        "  --n N             максимальный индекс ряда, целое число от 1\n"
        "                    --method и --n принимают списки через запятую (--method x,fourier --n 3,10):\n"
        "                    аппроксимируется каждое сочетание; tsv - столбец на ряд, json - {\"fits\": [...]}\n"
        "  --scan ФАЙЛ       подбор индекса: для каждого n от 1 до предела метода ошибка E, ошибка\n"
        "                    проверки V (на точках, исключённых из подбора), максимум ошибки M и цифры\n"
        "  --n-max N         наибольший индекс подбора (по умолчанию предел метода)\n"
        "  --folds K         число групп проверки (по умолчанию 10, при 100 точках и меньше - по одной точке)\n"
        "  --weights В       trapezoid: крайние точки с весом 1/2 (по умолчанию); equal: равные веса\n"
        "  --classic         классическая арифметика (нормальные уравнения в степенях X)\n"
        "  --sep Р           разделитель столбцов текстовой таблицы; newline: X и Y на отдельных строках\n"
        "  --sort            упорядочить точки по возрастанию X (иначе неупорядоченная таблица отвергается)\n"
        "  --format Ф        text (по умолчанию), tsv или json\n"
        "  --lang Я          язык текстов на этот запуск, окна или расчёта: ru (русский) или en (английский);\n"
        "                    без него - выбранный в меню \"Язык / Language\" (сначала русский)\n"
        "  --help            эта справка\n"
        "  --version         версия программы\n"
        "\n"
        "Числа в формате json - строки с 21 значащей цифрой: число JSON (double) не вмещает 80 бит.\n"
        "\n"
        "Код завершения: 0 - успешно, 1 - ошибка файла, аппроксимации или записи результата,\n"
        "2 - ошибка в параметрах.\n");
}

namespace {

// A figure of the scan: empty (text, tsv) or null (json) where it does not exist.
QString ScanFigure(Extended v, bool full)
{
    // NaN marks a figure that does not exist. An empty string keeps its column, so the TABs around
    // it still line up with the heading.
    if (std::isnan(v)) return {};
    return full ? Full(v) : FloatToText(v);
}

// A default QJsonValue is null, so the key is present even where the figure is not; real figures
// are strings of 21 digits, as in the fits.
QJsonValue ScanJson(Extended v) { return std::isnan(v) ? QJsonValue() : QJsonValue(Full(v)); }

// Scans the one method the parser has let through and prints the rows in the chosen format. The
// table must already be sorted by X, which RunCommandLine sees to before the call. Nothing is
// written to out when the scan fails.
int RunScan(const CommandLineOptions& o, const PointTable& table, QTextStream& out, QTextStream& err)
{
    IndexScanRequest request;
    request.Table = table;
    request.MethodRow = o.MethodRows.first();
    request.EqualWeights = o.EqualWeights;
    request.ClassicArithmetic = o.Classic;
    // 0 passes on that the user gave no limit; the number of folds below works the same way, and
    // the outputs show the number the scan really used.
    request.MaxIndex = o.ScanMax;
    request.Folds = o.ScanFolds;
    NumericsWorkspace ws;
    const IndexScanResult scan = ScanIndices(request, ws);
    if (scan.Status != IndexScanStatus::Ok) {
        err << QCoreApplication::translate("CommandLine", "fitora: подбор индекса не выполнен: %1").arg(scan.Reason)
            << '\n';
        return CommandLineFailed;
    }
    const bool leastSquares = scan.Family == SeriesFamily::LeastSquares;
    // Empty both for a Fourier series and for a row whose estimate is NaN, so that NaN does not
    // reach TrustedDigits.
    const auto digits = [&](const IndexScanRow& r) {
        return leastSquares && !std::isnan(r.Digits) ? IntToText(TrustedDigits(r.Digits)) : QString();
    };
    switch (o.Format) {
    case OutputFormat::Text: {
        out << MethodLine(request.MethodRow) << '\n';
        out << QCoreApplication::translate("CommandLine", "Групп точек для проверки: ") << scan.Folds << '\n';
        //: the heading of the scan's table: keep the TABs and the letters n, E, V and M
        out << QCoreApplication::translate("CommandLine", "n\tE, %\tV, %\tM\tЦифры") << '\n';
        // Text uses the shorter default number format for reading; TSV and JSON below give the
        // full 21 digits.
        for (const IndexScanRow& r : scan.Rows)
            out << r.N << '\t' << ScanFigure(r.RelativeError, false) << '\t' << ScanFigure(r.ValidationError, false)
                << '\t' << ScanFigure(r.MaxAbsError, false) << '\t' << digits(r) << '\n';
        // A value of 0 or less means that no index could be recommended. The text says so in words
        // and JSON gives null, while TSV prints the number itself, so a script reading TSV has to
        // test for it.
        out << QCoreApplication::translate("CommandLine", "Рекомендуемый индекс: ")
            << (scan.Recommended > 0 ? IntToText(scan.Recommended)
                                     : QCoreApplication::translate("CommandLine", "не определён"))
            << '\n';
        out << IndexScanNote() << '\n';
        break;
    }
    case OutputFormat::Tsv:
        out << "n\trelative_error_percent\tvalidation_error_percent\tmax_abs_error\tdigits\n";
        for (const IndexScanRow& r : scan.Rows)
            out << r.N << '\t' << ScanFigure(r.RelativeError, true) << '\t' << ScanFigure(r.ValidationError, true)
                << '\t' << ScanFigure(r.MaxAbsError, true) << '\t' << digits(r) << '\n';
        out << "recommended_n\t" << scan.Recommended << '\n';
        break;
    case OutputFormat::Json: {
        QJsonArray rows;
        for (const IndexScanRow& r : scan.Rows)
            rows.append(QJsonObject{
                {QStringLiteral("n"), r.N},
                {QStringLiteral("relative_error_percent"), ScanJson(r.RelativeError)},
                {QStringLiteral("validation_error_percent"), ScanJson(r.ValidationError)},
                {QStringLiteral("max_abs_error"), ScanJson(r.MaxAbsError)},
                {QStringLiteral("digits"), leastSquares ? DigitsFigure(r.Digits) : QJsonValue()},
            });
        // Row numbers come from the position in kMethodNames, so the lookup stays in range and
        // gives the lower-case name even if the user typed it otherwise.
        const QJsonObject doc{
            {QStringLiteral("method"), QLatin1String(kMethodNames[size_t(request.MethodRow)])},
            {QStringLiteral("recommended_n"), scan.Recommended > 0 ? QJsonValue(scan.Recommended) : QJsonValue()},
            {QStringLiteral("folds"), scan.Folds},
            {QStringLiteral("rows"), rows},
        };
        out << QJsonDocument(doc).toJson(QJsonDocument::Indented);
        break;
    }
    }
    return CommandLineOk;
}

} // namespace

QString CommandLineVersion() { return QStringLiteral(FITORA_VERSION); }

// NaN becomes null because JSON has no way to write it; otherwise the estimate goes through
// TrustedDigits, as in the text and TSV of a scan.
QJsonValue DigitsFigure(double digits)
{
    if (std::isnan(digits)) return QJsonValue(QJsonValue::Null);
    return TrustedDigits(digits);
}

// Writes the finished output to fd and closes it, so the caller must not use fd afterwards.
// Returns the run's own status if everything was written. Empty output skips the loop but still
// closes the descriptor.
int WriteCommandLineOutput(int status, const QByteArray& bytes, int fd, QTextStream& err)
{
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && error == 0;) {
        // write may take only part of the data, for example 4 of 10 bytes; done then becomes 4 and
        // the next call offers the remaining 6. A call interrupted by a signal (EINTR) changes
        // neither done nor error, so the loop simply tries again.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            error = ENOSPC; // no progress and no error: nothing more fits
        else if (errno != EINTR)
            error = errno;
    }
    // Linux has closed the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    // Reached after close, because some systems of storage report a failed write only there. An
    // earlier write error is kept in preference to the one from close.
    if (error == 0) return status;
    // A closed standard output is held open read-only by main, so writing to it fails with EBADF.
    err << QCoreApplication::translate("CommandLine", "fitora: результат не записан в стандартный вывод: %1")
               .arg(error == EBADF ? QCoreApplication::translate("CommandLine", "стандартный вывод закрыт")
                                   : SystemErrorText(error))
        << '\n';
    // Lost output turns success into failure, but a status that already tells of an error, such as
    // wrong usage, is kept as the more telling one.
    return status == CommandLineOk ? CommandLineFailed : status;
}

// Returns the exit status: usage errors, then failures of the file or the fit, then success.
// Checks go from cheap to costly, so wrong arguments are reported before the file is opened, and
// unsorted points before anything is fitted.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err)
{
    CommandLineOptions o;
    QString usage;
    // Arguments that do not ask for a run arrive here when IsCommandLineRun found them wrong for
    // the window. Their error is worked out first, since ParseOptions would explain them as if a
    // fit had been wanted; it runs only if usage is still empty, and then fills it itself.
    if (!NamesCommandLine(args)) usage = WindowArgumentError(args);
    if (!usage.isEmpty() || !ParseOptions(args, o, usage)) {
        err << QCoreApplication::translate("CommandLine", "fitora: %1 (см. fitora --help)").arg(usage) << '\n';
        return CommandLineUsage;
    }
    if (o.Help) {
        out << CommandLineHelp();
        return CommandLineOk;
    }
    if (o.Version) {
        out << QStringLiteral("fitora ") << CommandLineVersion() << '\n';
        return CommandLineOk;
    }

    // One request holds the points for the whole run; what differs between combinations is set
    // later in RunOne's copies.
    ApproximationRequest request;
    if (!LoadPoints(o, request.Table, err)) return CommandLineFailed;
    // The points are reordered only on request: without --sort an unordered table ends the run.
    // Sorting here, before the branches, covers the scan and the fits alike.
    if (!PointsSortedByX(request.Table)) {
        if (!o.Sort) {
            err << QCoreApplication::translate(
                "CommandLine", "fitora: точки не упорядочены по возрастанию X: укажите --sort, чтобы упорядочить их")
                << '\n';
            return CommandLineFailed;
        }
        SortPointsByX(request.Table);
    }
    request.EqualWeights = o.EqualWeights;
    request.ClassicArithmetic = o.Classic;
    if (o.Scan) return RunScan(o, request.Table, out, err);
    // One method with one index has its own simpler output: no heading with the name, no "fits"
    // array, and on failure nothing on out. Two or more combinations go on to the code below.
    if (o.MethodRows.size() == 1 && o.Indexes.size() == 1) {
        o.MethodRow = o.MethodRows.first();
        o.MethodName = QLatin1String(kMethodNames[size_t(o.MethodRow)]);
        o.Index = o.Indexes.first();
        const FitRun run = RunOne(o, request);
        if (!run.Outcome.IsFitted()) {
            err << QStringLiteral("fitora: ") << run.Why << '\n';
            return CommandLineFailed;
        }
        // Refers to run and to its options, both of which live until the end of this block.
        const RunReport report = run.Report();
        switch (o.Format) {
        case OutputFormat::Text: report.Text(out); break;
        case OutputFormat::Tsv: report.Tsv(out); break;
        case OutputFormat::Json: report.Json(out); break;
        }
        run.TellWarnings(err, {});
        return CommandLineOk;
    }

    // The fits are all made before anything is printed, because the TSV comparison needs every
    // column at once. "--method x,fourier --n 3,10" gives x with 3, x with 10, fourier with 3,
    // fourier with 10.
    QList<FitRun> runs;
    for (const int row : o.MethodRows)
        for (const int32_t index : o.Indexes) {
            CommandLineOptions one = o;
            one.MethodRow = row;
            one.MethodName = QLatin1String(kMethodNames[size_t(row)]);
            one.Index = index;
            runs.append(RunOne(one, request));
        }
    // One failed combination makes the exit status a failure, though the others are still printed
    // in full.
    bool allFitted = true;
    for (const FitRun& r : runs) allFitted = allFitted && r.Outcome.IsFitted();
    switch (o.Format) {
    case OutputFormat::Text:
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const FitRun& r = runs[i];
            if (i > 0) out << '\n';
            out << QCoreApplication::translate("CommandLine", "Ряд: ") << r.Name << '\n';
            if (r.Outcome.IsFitted())
                r.Report().Text(out);
            else
                out << QCoreApplication::translate("CommandLine", "Не выполнено: ") << r.Why << '\n';
        }
        break;
    case OutputFormat::Tsv: {
        // The columns hold pointers to the outcomes inside runs, so runs must not grow or change
        // until the text has been made. A failed run keeps its column, with Why given as the
        // reason.
        QList<ComparisonColumn> columns;
        for (const FitRun& r : runs) columns.append({r.Name, &r.Outcome, r.Why});
        out << ComparisonText(columns, ComparisonRows(columns, ComparisonWords::Script, QLatin1Char('.')),
                              ComparisonWords::Script);
        break;
    }
    case OutputFormat::Json: {
        QJsonArray fits;
        for (const FitRun& r : runs) {
            if (r.Outcome.IsFitted()) {
                fits.append(r.Report().JsonObject());
            } else {
                // A failed fit stays in the array at its place, with "error" instead of the
                // coefficients and statistics, so entries still match the combinations in order
                // and a script can test for that key.
                fits.append(QJsonObject{{QStringLiteral("method"), r.Options.MethodName},
                                        {QStringLiteral("n"), r.Options.Index},
                                        {QStringLiteral("error"), r.Why}});
            }
        }
        out << QJsonDocument(QJsonObject{{QStringLiteral("fits"), fits}}).toJson(QJsonDocument::Indented);
        break;
    }
    }
    // Written after the results and for each format, so err tells of a failed run even when the
    // output already shows it. Each message starts with the name of the run, which a single run
    // does not need.
    for (const FitRun& r : runs) {
        if (r.Outcome.IsFitted())
            r.TellWarnings(err, r.Name);
        else
            err << QStringLiteral("fitora: ") << r.Name << QStringLiteral(": ") << r.Why << '\n';
    }
    return allFitted ? CommandLineOk : CommandLineFailed;
}
