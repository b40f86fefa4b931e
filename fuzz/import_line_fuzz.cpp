// Any bytes as an import file, read with every separator kind: no crash or hang, one point per
// line (or pair of lines) up to the largest table, and clean fields from the line splitter.
#include "core/AppLocale.h"
#include "core/NumText.h"
#include "core/TextFile.h"
#include "editor/ImportText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool ok)
{
    if (!ok) std::abort();
}

bool Trimmed(const QString& s) { return s.isEmpty() || (s.front().unicode() > 32 && s.back().unicode() > 32); }

void Check(const QStringList& lines, TImportKind kind, std::optional<QChar> sep)
{
    const TImportRead r = ReadImportLines(lines, kind, sep);
    const qsizetype count = kind == TImportKind::Paragraph ? lines.size() / 2 : lines.size();
    Require(r.FileCount == count);
    if (count < 3) {
        Require(!r.Read && r.Points.isEmpty() && r.Journal.isEmpty() && r.BadLines == 0);
        return;
    }
    const qsizetype taken = qMin<qsizetype>(count, MaxTablePoints);
    Require(r.Read && r.Points.size() == taken && r.Cut == (count > MaxTablePoints));
    Require(r.BadLines >= 0 && r.BadLines <= (kind == TImportKind::Paragraph ? 2 : 1) * taken);
    Require(r.Journal.size() <= 2 * taken + 1);
    for (const TGraphPoint& p : r.Points) Require(std::isfinite(p.X) && std::isfinite(p.Y));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        return true;
    }();
    (void)once;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = BytesToLines(bytes);
    Check(lines, TImportKind::Paragraph, std::nullopt);
    Check(lines, TImportKind::Tab, ImportSeparator(TImportKind::Tab, QString()));
    Check(lines, TImportKind::Semicolon, ImportSeparator(TImportKind::Semicolon, QString()));
    Check(lines, TImportKind::Other, ImportSeparator(TImportKind::Other, QStringLiteral("&")));
    // The file's own first character as the "other" separator, blanks giving none at all.
    const std::optional<QChar> own = ImportSeparator(TImportKind::Other, DecodeCp1251(bytes.left(1)));
    Check(lines, TImportKind::Other, own);
    for (const QString& line : lines) {
        QString x, y;
        SplitImportLine(line, own, x, y);
        Require(Trimmed(x) && Trimmed(y));
        if (!own) Require(y.isEmpty());
    }
    return 0;
}
