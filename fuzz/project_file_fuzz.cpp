// Any bytes as a project file: the reader must neither crash nor hang, must account for every
// line, and what a save of the result writes must load back to the same table and bytes.
#include "core/AppLocale.h"
#include "core/NumText.h"
#include "core/TextFile.h"
#include "editor/ProjectFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool ok)
{
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        SetUserLocale(QLocale::c());
        return true;
    }();
    (void)once;
    const QStringList lines = BytesToLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const TProjectRead r = ReadProjectLines(lines);
    if (!r.IsAccepted()) {
        Require(r.Points.isEmpty() && r.Journal.size() == 1);
        return 0;
    }
    const qsizetype n = (lines.size() - 2) / 2;
    Require(r.Points.size() == n && r.XTexts.size() == n && r.YTexts.size() == n);
    Require(n >= 3 && n <= MaxTablePoints);
    Require(r.BadLines <= lines.size() && r.BadValues <= 2 * n);
    for (const TGraphPoint& p : r.Points) Require(std::isfinite(p.X) && std::isfinite(p.Y));

    const QByteArray saved = LinesToBytes(ProjectFileLines(r.Description, r.Points, QLatin1Char('.')));
    const TProjectRead again = ReadProjectLines(BytesToLines(saved));
    Require(again.IsAccepted() && again.BadLines == 0 && again.BadValues == 0);
    Require(again.Points.size() == n);
    if (!r.Description.contains(QChar(0xFFFD))) Require(again.Description == r.Description);
    for (qsizetype k = 0; k < n; ++k) {
        Require(FloatToText(again.Points[k].X) == FloatToText(r.Points[k].X));
        Require(FloatToText(again.Points[k].Y) == FloatToText(r.Points[k].Y));
    }
    Require(LinesToBytes(ProjectFileLines(again.Description, again.Points, QLatin1Char('.'))) == saved);
    return 0;
}
