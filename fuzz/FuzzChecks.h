#pragma once
// The properties the fuzz targets hold the readers to, shared with the unit test that replays
// the kept corpus. Each returns false where a property fails.
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "io/ImportText.h"
#include "io/ProjectFile.h"

#include <cmath>

namespace FuzzChecks {

inline bool Finite(const PointTable& points)
{
    for (const TablePoint& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
    return true;
}

// Any bytes as a project file: every line accounted for, and what a save of the result writes
// loads back to the same table and the same bytes.
inline bool ProjectBytes(const QByteArray& bytes)
{
    const QStringList lines = BytesToLines(bytes);
    const ProjectRead r = ReadProjectLines(lines);
    if (!r.IsAccepted()) {
        // Too few pairs is told after the lines skipped on the way; every other refusal in one line.
        const bool oneLine = r.Verdict == ProjectRead::TooFewPoints ? !r.Journal.isEmpty() : r.Journal.size() == 1;
        return r.Points.isEmpty() && oneLine;
    }
    // One point per accepted pair: every line left over is a skipped one, named and counted.
    const qsizetype n = r.Points.size();
    if (lines.size() - 2 - 2 * n != r.BadLines || r.LostLines != r.BadLines) return false;
    if (r.XTexts.size() != n || r.YTexts.size() != n || r.Unread.size() != n) return false;
    if (n < 3 || n > MaxTablePoints || r.BadLines > lines.size() || r.BadValues > 2 * n) return false;
    if (!Finite(r.Points)) return false;

    const QByteArray saved = LinesToBytes(ProjectFileLines(r.Description, r.Points, QLatin1Char('.')));
    const ProjectRead again = ReadProjectLines(BytesToLines(saved));
    if (!again.IsAccepted() || again.BadLines != 0 || again.BadValues != 0 || again.Points.size() != n) return false;
    // Bytes Windows-1251 leaves undefined come back as '?': only then may the text differ.
    if (!r.Description.contains(QChar(0xFFFD)) && again.Description != r.Description) return false;
    for (qsizetype k = 0; k < n; ++k) {
        if (FloatToText(again.Points[k].X) != FloatToText(r.Points[k].X)) return false;
        if (FloatToText(again.Points[k].Y) != FloatToText(r.Points[k].Y)) return false;
    }
    return LinesToBytes(ProjectFileLines(again.Description, again.Points, QLatin1Char('.'))) == saved;
}

inline bool Import(const QStringList& lines, SeparatorKind kind, std::optional<QChar> sep)
{
    const ImportRead r = ReadImportLines(lines, kind, sep);
    // Every line is a pair's part or a skipped line; only pairs become points.
    const qsizetype used = (kind == SeparatorKind::Paragraph ? 2 : 1) * qsizetype(r.Pairs);
    if (r.BadLines < 0 || used + r.BadLines != lines.size()) return false;
    if (r.Read != (r.Pairs >= 3)) return false;
    if (r.Points.size() != (r.Read ? qMin<qsizetype>(r.Pairs, MaxTablePoints) : 0)) return false;
    if (r.Cut != (r.Pairs > MaxTablePoints)) return false;
    return r.Journal.size() <= ImportSkipLinesShown + 2 && Finite(r.Points);
}

inline bool Trimmed(const QString& s) { return s.isEmpty() || (s.front().unicode() > 32 && s.back().unicode() > 32); }

// Any bytes as an import file, with every separator kind: one point per line (or pair of
// lines) up to the largest table, and clean fields from the line splitter.
inline bool ImportBytes(const QByteArray& bytes)
{
    const QStringList lines = BytesToLines(bytes);
    bool ok = Import(lines, SeparatorKind::Paragraph, std::nullopt)
              && Import(lines, SeparatorKind::Tab, ImportSeparator(SeparatorKind::Tab, QString()))
              && Import(lines, SeparatorKind::Semicolon, ImportSeparator(SeparatorKind::Semicolon, QString()))
              && Import(lines, SeparatorKind::Other, ImportSeparator(SeparatorKind::Other, QStringLiteral("&")));
    // The file's own first character as the "other" separator; a blank one gives none at all.
    const std::optional<QChar> own = ImportSeparator(SeparatorKind::Other, DecodeCp1251(bytes.left(1)));
    ok = ok && Import(lines, SeparatorKind::Other, own);
    for (const QString& line : lines) {
        QString x, y;
        SplitImportLine(line, own, x, y);
        if (!Trimmed(x) || !Trimmed(y) || (!own && !y.isEmpty())) return false;
    }
    return ok;
}

} // namespace FuzzChecks
