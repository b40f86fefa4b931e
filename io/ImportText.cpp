#include "io/ImportText.h"
#include "core/NumberText.h"
#include "io/FileError.h"

#include <QCoreApplication>

#include <algorithm>

std::optional<QChar> ImportSeparator(SeparatorKind kind, const QString& otherText)
{
    switch (kind) {
    case SeparatorKind::Tab: return QChar(u'\t');
    case SeparatorKind::Semicolon: return QChar(u';');
    case SeparatorKind::Other: {
        const QString t = TrimControl(otherText);
        if (!t.isEmpty()) return t[0];
        // Blanks only: the blank is the separator (a TAB typed or pasted counts the same).
        for (QChar c : otherText)
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) return QChar(u' ');
        return std::nullopt;
    }
    case SeparatorKind::Paragraph: break;
    }
    return std::nullopt;
}

namespace {
bool IsBlankOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
} // namespace

void SplitImportLine(const QString& line, std::optional<QChar> sep, QString& xText, QString& yText)
{
    QString rest = TrimControl(line);
    QString fields[2];
    const bool blankRun = sep && IsBlankOrTab(*sep);
    for (QString& f : fields) {
        if (rest.isEmpty()) break;
        qsizetype at = -1;
        if (blankRun) {
            at = std::find_if(rest.cbegin(), rest.cend(), IsBlankOrTab) - rest.cbegin();
            if (at == rest.size()) at = -1;
        } else if (sep) {
            at = rest.indexOf(*sep);
        }
        if (at >= 0) {
            qsizetype next = at + 1;
            while (blankRun && next < rest.size() && IsBlankOrTab(rest[next])) ++next;
            f = rest.left(at);
            rest = rest.mid(next);
        } else {
            f = rest;
            rest.clear();
        }
    }
    xText = TrimControl(fields[0]);
    yText = TrimControl(fields[1]);
}

bool ParseImportLine(int n, const QString& line, std::optional<QChar> sep, PointTable& points, LoadJournal& journal)
{
    if (n < 0 || n >= points.size()) return false;
    QString xText, yText;
    SplitImportLine(line, sep, xText, yText);
    if (xText.isEmpty() || yText.isEmpty()) return false;
    QString msg;
    // Both are read even when X fails, so each bad field has its own journal line.
    const bool okX = ReadPointValue(n, xText, Axis::X, points[n].X, &msg);
    if (!okX) journal.append({true, msg});
    const bool okY = ReadPointValue(n, yText, Axis::Y, points[n].Y, &msg);
    if (!okY) journal.append({true, msg});
    return okX && okY;
}

QString ImportCutText(int fileCount)
{
    //: %1 is the file's count of points, %2 the count imported
    return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Файл содержит точек больше максимального числа: %1. "
                                                     "ДЕЙСТВИЕ: Импортированы первые %2 точек, остальные строки файла "
                                                     "пропущены.")
        .arg(IntToText(fileCount), IntToText(MaxTablePoints));
}

QString ImportLinesCutText(qsizetype fileLines, qsizetype linesRead)
{
    //: %1 is the file's count of lines, %2 the count read
    return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Файл содержит строк больше, чем может быть прочитано: "
                                                     "%1. ДЕЙСТВИЕ: Прочитаны первые %2 строк, остальные строки файла "
                                                     "пропущены.")
        .arg(IntToText(fileLines), IntToText(linesRead));
}

namespace {

enum class SkipReason { Blank, NoPair, NotNumber, Unpaired };

QString SkipText(qsizetype lineNo, const QString& line, SkipReason why)
{
    const QString number = IntToText(lineNo);
    // Control characters inside the line (a TAB) are shown as blanks, as in a file name.
    const QString quoted = ShownFileName(QuotedText(TrimControl(line)));
    switch (why) {
    case SkipReason::Blank:
        return QCoreApplication::translate("ImportText",
                                           "СОБЫТИЕ: Строка %1 пуста. ДЕЙСТВИЕ: Строка пропущена, точка не создана.")
            .arg(number);
    case SkipReason::NoPair:
        //: %1 is the line's number, %2 its text
        return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Строка %1 [%2] не содержит пары чисел X и Y. "
                                                         "ДЕЙСТВИЕ: Строка пропущена, точка не создана.")
            .arg(number, quoted);
    case SkipReason::NotNumber:
        //: %1 is the line's number, %2 its text
        return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Строка %1 [%2] не является числом. ДЕЙСТВИЕ: "
                                                         "Строка пропущена, точка не создана.")
            .arg(number, quoted);
    case SkipReason::Unpaired:
        //: %1 is the line's number, %2 its text
        return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Строка %1 [%2]: значение X без значения Y. "
                                                         "ДЕЙСТВИЕ: Строка пропущена, точка не создана.")
            .arg(number, quoted);
    }
    return {};
}

// Line numbers past the first ones, as ranges ("11-40, 52"); a file of garbage has few runs,
// and the list stops after a few dozen so that the line stays readable.
class SkipList {
public:
    void Add(qsizetype lineNo)
    {
        ++m_count;
        if (!m_runs.isEmpty() && m_runs.last().second + 1 == lineNo)
            m_runs.last().second = lineNo;
        else if (m_runs.size() <= kMaxRuns)
            m_runs.append({lineNo, lineNo});
    }
    QString Text() const
    {
        QStringList parts;
        for (qsizetype i = 0; i < m_runs.size() && i < kMaxRuns; ++i) {
            const auto& r = m_runs[i];
            parts << (r.first == r.second ? IntToText(r.first)
                                          : IntToText(r.first) + QLatin1Char('-') + IntToText(r.second));
        }
        QString list = parts.join(QStringLiteral(", "));
        //: more line numbers left out of the list
        if (m_runs.size() > kMaxRuns) list += QStringLiteral(", ") + QCoreApplication::translate("ImportText", "…");
        //: %1 is the count of lines, %2 the list of their numbers
        return QCoreApplication::translate("ImportText", "СОБЫТИЕ: Еще строк без пары чисел X и Y: %1 (номера строк: "
                                                         "%2). ДЕЙСТВИЕ: Строки пропущены, точки не созданы.")
            .arg(IntToText(m_count), list);
    }
    bool IsEmpty() const { return m_count == 0; }

private:
    static constexpr qsizetype kMaxRuns = 40;
    qsizetype m_count = 0;
    QList<QPair<qsizetype, qsizetype>> m_runs;
};

} // namespace

ImportRead ReadImportLines(const QStringList& lines, SeparatorKind kind, std::optional<QChar> sep, qsizetype fileLines)
{
    ImportRead r;
    SkipList rest;
    const auto skip = [&](qsizetype i, SkipReason why) {
        ++r.BadLines;
        if (r.BadLines <= ImportSkipLinesShown)
            r.Journal.append({false, SkipText(i + 1, lines[i], why)});
        else
            rest.Add(i + 1);
    };
    const auto add = [&](Extended x, Extended y) {
        ++r.Pairs;
        // Point numbers are 16-bit: the pairs past the largest table are only counted.
        if (r.Points.size() < MaxTablePoints) r.Points.append({x, y});
    };

    if (kind == SeparatorKind::Paragraph) {
        qsizetype pending = -1; // the line of an X still waiting for its Y
        Extended x = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Extended v = 0;
            if (!ParseFloatText(lines[i], v)) {
                skip(i, TrimControl(lines[i]).isEmpty() ? SkipReason::Blank : SkipReason::NotNumber);
            } else if (pending < 0) {
                pending = i;
                x = v;
            } else {
                add(x, v);
                pending = -1;
            }
        }
        if (pending >= 0) skip(pending, SkipReason::Unpaired);
    } else {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString xText, yText;
            SplitImportLine(lines[i], sep, xText, yText);
            Extended x = 0, y = 0;
            if (ParseFloatText(xText, x) && ParseFloatText(yText, y))
                add(x, y);
            else
                skip(i, TrimControl(lines[i]).isEmpty() ? SkipReason::Blank : SkipReason::NoPair);
        }
    }
    if (!rest.IsEmpty()) r.Journal.append({false, rest.Text()});
    if (r.Pairs > MaxTablePoints) {
        r.Cut = true;
        r.Journal.append({false, ImportCutText(r.Pairs)});
    }
    if (fileLines > lines.size()) {
        r.Cut = true;
        r.Journal.append({false, ImportLinesCutText(fileLines, lines.size())});
    }
    r.Read = r.Points.size() >= 3;
    if (!r.Read) r.Points.clear();
    return r;
}
