#include "io/ProjectFile.h"
#include "core/WorkerThreads.h"
#include "core/NumberText.h"
#include "io/FileError.h"

#include <QCoreApplication>

#include <algorithm>

const QString ProjectKeyLine = QStringLiteral("PROGRAMM=FITORA02");
const QString ProjectDescName = QStringLiteral("PROJECT");

QString UnreadValueText(const QString& text) { return QStringLiteral("ERR[") + QuotedText(text) + QStringLiteral("]"); }

bool ReadPointValue(int n, const QString& text, Axis axis, Extended& value, QString* message)
{
    Extended v = 0;
    if (TextToFloat(text, v)) {
        value = v;
        return true;
    }
    value = 0;
    if (message) {
        // The text goes in as received, blanks and all, so the user sees what was there; only
        // its length is cut, since a value line may be as long as the file.
        //: %1 is the text read, %2 the point's number, %3 the letter X or Y
        *message = QCoreApplication::translate("ProjectFile", "СОБЫТИЕ: Текст [%1] не является цифрой. ДЕЙСТВИЕ: Для "
                                                              "точки %2 присвоено значение %3 равное НОЛЬ.")
                       .arg(QuotedText(text), IntToText(n), QString(QChar(axis == Axis::X ? u'X' : u'Y')));
    }
    return false;
}

bool PointsSortedByX(const PointTable& points)
{
    for (qsizetype i = 1; i < points.size(); ++i)
        if (points[i].X < points[i - 1].X) return false;
    return true;
}

void SortPointsByX(PointTable& points)
{
    // A bubble sort that swaps only on "greater" never reorders equal keys, so its result is
    // the one stable order; a stable merge sort reaches it in O(N log N). X is always finite
    // (every way into the table goes through the number parser or is a copy or a zero).
    std::stable_sort(points.begin(), points.end(), [](const TablePoint& a, const TablePoint& b) { return a.X < b.X; });
}

QString ProjectCaption(const QString& projectFileName)
{
    static const QString prefix = QStringLiteral(" Fitora: ");
    if (projectFileName.isEmpty()) return prefix + QCoreApplication::translate("ProjectFile", " NoName");
    const qsizetype slash = projectFileName.lastIndexOf(QLatin1Char('/'));
    return prefix + ShownFileName(projectFileName.mid(slash + 1));
}

QString LineName(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString LineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool VerifyProjectHeader(const QStringList& lines, LoadJournal& journal)
{
    if (lines.size() < MinProjectLines) {
        journal.append(
            {false, QCoreApplication::translate(
                        "ProjectFile",
                        "СОБЫТИЕ: Число строк файла меньше минимального числа. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.")});
        return false;
    }
    if (lines[0] != ProjectKeyLine || LineName(lines[1]) != ProjectDescName) {
        journal.append(
            {false,
             QCoreApplication::translate(
                 "ProjectFile",
                 "СОБЫТИЕ: Некорректны (или отсутствуют) ключи PROGRAMM,PROJECT либо их значения. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.")});
        return false;
    }
    return true;
}

namespace {
bool StartsWithLetter(const QString& name, char letter)
{
    const QString t = TrimControl(name);
    return !t.isEmpty() && t[0] == QLatin1Char(letter);
}
} // namespace

bool VerifyXYFormatTF1(const QStringList& lines, int i, int n, int badSoFar, LoadJournal& journal)
{
    QString nameX, nameY;
    bool ok = true;
    if (i >= 0 && i < lines.size()) {
        nameX = LineName(lines[i]);
    } else {
        ok = false;
    }
    if (ok && i + 1 < lines.size()) {
        nameY = LineName(lines[i + 1]);
    } else {
        ok = false;
    }
    // The caller keeps two lines in hand, so an index past the end is a fault of the caller:
    // the diagnostic sink discards it, the pair counts as rejected.
    if (ok && StartsWithLetter(nameX, 'X') && StartsWithLetter(nameY, 'Y')) return true;

    const QString line = IntToText(i);
    if (badSoFar == 0) {
        const QString num = IntToText(n);
        //: %1 is the point's number, %2 and %3 the keys found, %4 the line's number
        journal.append({false, QCoreApplication::translate("ProjectFile",
                                                           "СОБЫТИЕ: Для точки данных [%1] ожидались ключи X%1 и Y%1. "
                                                           "Однако анализ обнаружил ключи %2 и %3. ДЕЙСТВИЕ: Файловая "
                                                           "строка № %4 игнорирована.")
                                   .arg(num, nameX, nameY, line)});
    } else {
        journal.append({false, QCoreApplication::translate("ProjectFile",
                                                           "СОБЫТИЕ: Очередная ошибка ключей при анализе строки файла. "
                                                           "ДЕЙСТВИЕ: Файловая строка № %1 игнорирована.")
                                   .arg(line)});
    }
    return false;
}

QString TooManyPointsText(qsizetype lineCount)
{
    //: %1 is the file's count of lines, %2 the largest count allowed, %3 the largest count of points
    return QCoreApplication::translate("ProjectFile", "СОБЫТИЕ: Число строк файла (%1) больше максимального числа %2 "
                                                      "(не более %3 точек). ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.")
        .arg(IntToText(lineCount), IntToText(MaxProjectLines), IntToText(MaxTablePoints));
}

ProjectRead ReadProjectLines(const QStringList& lines, qsizetype fileLines)
{
    ProjectRead r;
    if (fileLines < lines.size()) fileLines = lines.size();
    if (!VerifyProjectHeader(lines, r.Journal)) {
        r.Verdict = lines.size() < MinProjectLines ? ProjectRead::TooFewLines : ProjectRead::BadKeys;
        return r;
    }
    // A table numbers its points with 16 bits: a longer file is refused whole rather than cut,
    // since a cut file would become the current project and the next Save would lose its tail.
    if (fileLines > MaxProjectLines) {
        r.Journal.append({false, TooManyPointsText(fileLines)});
        r.Verdict = ProjectRead::TooManyPoints;
        return r;
    }
    r.Verdict = ProjectRead::Accepted;
    const int count = int(lines.size());
    const int n0 = (count - 2) / 2;
    // A NUL (a damaged file) becomes the blank a save would write for it.
    r.Description = LineValue(lines[1]).replace(QChar(0), QLatin1Char(' '));
    r.Points.resize(n0); // zero-filled: ZeroTable
    r.XTexts.resize(n0); // empty: ClearGridValues
    r.YTexts.resize(n0);
    r.Unread.resize(n0);

    int i = 2, n = 0;
    // Counters are plain ints: a file may hold more bad lines than a 16-bit counter can count.
    // Each accepted pair uses two of the 2 * n0 lines after the keys, so n < n0 never stops the
    // loop; it only guards the arrays.
    while (i + 1 < count && n < n0) {
        if (VerifyXYFormatTF1(lines, i, n, r.BadLines, r.Journal)) {
            const QString xv = LineValue(lines[i]);
            const QString yv = LineValue(lines[i + 1]);
            QString msg;
            if (ReadPointValue(n, xv, Axis::X, r.Points[n].X, &msg)) {
                r.XTexts[n] = xv;
            } else {
                r.Journal.append({true, msg});
                r.XTexts[n] = UnreadValueText(xv);
                r.Unread[n] |= UnreadX;
                ++r.BadValues;
            }
            if (ReadPointValue(n, yv, Axis::Y, r.Points[n].Y, &msg)) {
                r.YTexts[n] = yv;
            } else {
                r.Journal.append({true, msg});
                r.YTexts[n] = UnreadValueText(yv);
                r.Unread[n] |= UnreadY;
                ++r.BadValues;
            }
            i += 2;
            ++n;
        } else {
            ++r.BadLines;
            ++i;
        }
    }
    // A last line left over (an X line whose Y line is missing) holds no point: it is named and
    // counted with the skipped ones, so that the load says so and a save over the file asks first.
    if (i < count) {
        //: %1 is the line's text, %2 its number
        r.Journal.append({false, QCoreApplication::translate(
                                     "ProjectFile", "СОБЫТИЕ: Последняя строка файла [%1] не образует пары X и "
                                                    "Y. ДЕЙСТВИЕ: Файловая строка № %2 игнорирована.")
                                     .arg(ShownFileName(QuotedText(lines[i])), IntToText(i))});
        ++r.BadLines;
    }
    // Skipped lines leave pairs short of the count the line total promised: the table holds what
    // the file holds, and never a point made up to fill the gap.
    r.Points.resize(n);
    r.XTexts.resize(n);
    r.YTexts.resize(n);
    r.Unread.resize(n);
    r.LostLines = count - 2 - 2 * n;
    if (n < MinProjectPoints) {
        r.Journal.append({false, QCoreApplication::translate(
                                     "ProjectFile", "СОБЫТИЕ: В файле прочитано пар X и Y: %1, а таблица содержит "
                                                    "не меньше 3 точек. ДЕЙСТВИЕ: Загрузка файла ОТМЕНЕНА.")
                                     .arg(IntToText(n))});
        r.Verdict = ProjectRead::TooFewPoints;
        r.Points.clear();
        r.XTexts.clear();
        r.YTexts.clear();
        r.Unread.clear();
    }
    return r;
}

namespace {
QString ValueLine(char letter, qsizetype k, const QString& value)
{
    const QString num = QString::number(k);
    QString line;
    line.reserve(2 + num.size() + value.size());
    line += QLatin1Char(letter);
    line += num;
    line += QLatin1Char('=');
    line += value;
    return line;
}
} // namespace

QStringList ProjectFileLines(const QString& description, const PointTable& points, QChar sep)
{
    const qsizetype n = points.size();
    QStringList lines(2 + 2 * n);
    QString* out = lines.data(); // detached once; the loop below writes distinct elements
    out[0] = ProjectKeyLine;
    // The description is one line of the file: a line break pasted into the edit would split
    // it and shift every pair after it, and a NUL would end the text there on reading.
    QString desc = description;
    for (QChar& c : desc)
        if (c == u'\r' || c == u'\n' || c == u'\0') c = QLatin1Char(' ');
    out[1] = ProjectDescName + QLatin1Char('=') + desc;
    const TablePoint* p = points.constData();
    // Formatting a long double is most of a save; the values are independent. A second thread
    // only when a core is free, and released after the loop, as the numerics do.
    const bool parallel = n > 4096 && EngineThreads() > 1;
#pragma omp parallel for schedule(static) if (parallel)
    for (qsizetype k = 0; k < n; ++k) {
        out[2 + 2 * k] = ValueLine('X', k, FloatToText(p[k].X, sep));
        out[3 + 2 * k] = ValueLine('Y', k, FloatToText(p[k].Y, sep));
    }
    if (parallel) RestEngineThreads();
    return lines;
}
