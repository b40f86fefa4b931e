#include "io/ImportText.h"
#include "core/NumberText.h"

#include <algorithm>

std::optional<QChar> ImportSeparator(TImportKind kind, const QString& otherText)
{
    switch (kind) {
    case TImportKind::Tab: return QChar(u'\t');
    case TImportKind::Semicolon: return QChar(u';');
    case TImportKind::Other: {
        const QString t = TrimControl(otherText);
        if (t.isEmpty()) return std::nullopt;
        return t[0];
    }
    case TImportKind::Paragraph: break;
    }
    return std::nullopt;
}

void SplitImportLine(const QString& line, std::optional<QChar> sep, QString& xText, QString& yText)
{
    QString rest = TrimControl(line);
    QString fields[2];
    for (QString& f : fields) {
        if (rest.isEmpty()) break;
        const qsizetype at = sep ? rest.indexOf(*sep) : -1;
        if (at >= 0) {
            f = rest.left(at);
            rest = rest.mid(at + 1);
        } else {
            f = rest;
            rest.clear();
        }
    }
    xText = TrimControl(fields[0]);
    yText = TrimControl(fields[1]);
}

bool ParseImportLine(int n, const QString& line, std::optional<QChar> sep, TGraphArr& points, TJournal& journal)
{
    if (n < 0 || n >= points.size()) return false;
    QString xText, yText;
    SplitImportLine(line, sep, xText, yText);
    if (xText.isEmpty() || yText.isEmpty()) return false;
    QString msg;
    // Both are read even when X fails, so each bad field has its own journal line.
    const bool okX = ReadPointValue(n, xText, QLatin1Char('X'), points[n].X, &msg);
    if (!okX) journal.append({true, msg});
    const bool okY = ReadPointValue(n, yText, QLatin1Char('Y'), points[n].Y, &msg);
    if (!okY) journal.append({true, msg});
    return okX && okY;
}

QString ImportCutText(int fileCount)
{
    return QStringLiteral("СОБЫТИЕ: Файл содержит точек больше максимального числа: ") + IntToText(fileCount)
           + QStringLiteral(". ДЕЙСТВИЕ: Импортированы первые ") + IntToText(MaxTablePoints)
           + QStringLiteral(" точек, остальные строки файла пропущены.");
}

TImportRead ReadImportLines(const QStringList& lines, TImportKind kind, std::optional<QChar> sep,
                            qsizetype fileLines)
{
    TImportRead r;
    const bool paragraph = kind == TImportKind::Paragraph;
    if (fileLines < lines.size()) fileLines = lines.size();
    r.FileCount = int(paragraph ? fileLines / 2 : fileLines);
    if (r.FileCount < 3) return r;
    r.Read = true;
    int count = r.FileCount;
    // Point numbers are 16-bit: take what a table can hold and say what was left out.
    if (count > MaxTablePoints) {
        count = MaxTablePoints;
        r.Cut = true;
        r.Journal.append({false, ImportCutText(r.FileCount)});
    }
    // Never more points than the lines in hand can fill (the caller builds only those a
    // table can use, and counts the rest).
    count = int(std::min<qsizetype>(count, paragraph ? lines.size() / 2 : lines.size()));
    r.Points.resize(count);
    QString msg;
    for (int n = 0; n < count; ++n) {
        if (paragraph) {
            TGraphPoint& p = r.Points[n];
            if (!ReadPointValue(n, lines[2 * n], QLatin1Char('X'), p.X, &msg)) {
                r.Journal.append({true, msg});
                ++r.BadLines;
            }
            if (!ReadPointValue(n, lines[2 * n + 1], QLatin1Char('Y'), p.Y, &msg)) {
                r.Journal.append({true, msg});
                ++r.BadLines;
            }
        } else if (!ParseImportLine(n, lines[n], sep, r.Points, r.Journal)) {
            ++r.BadLines;
        }
    }
    return r;
}
