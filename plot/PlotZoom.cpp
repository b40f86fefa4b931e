#include "plot/PlotCanvas.h"
#include "plot/GridLabelFormat.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cmath>

// ---- Views --------------------------------------------------------------------------------

PlotCanvas::ViewRanges PlotCanvas::View() const
{
    return {ViewXMin, ViewXMax, ViewYMin, ViewYMax, RangeX, RangeY, OriginX, OriginY, AxisCrossX, AxisCrossY};
}

void PlotCanvas::KeepHome()
{
    m_hasHome = HasScale();
    if (m_hasHome) m_home = View();
}

void PlotCanvas::SetView(const ViewRanges& v)
{
    if (!HasSurface() || !HasScale()) return;
    ViewXMin = v.XMin;
    ViewXMax = v.XMax;
    ViewYMin = v.YMin;
    ViewYMax = v.YMax;
    RangeX = v.RangeX;
    RangeY = v.RangeY;
    OriginX = v.OriginX;
    OriginY = v.OriginY;
    AxisCrossX = v.CrossX;
    AxisCrossY = v.CrossY;
    ScaleX = (Width() - 1) / RangeX;
    ScaleY = (Height() - 1) / RangeY;
    Repaint();
}

namespace {

// A range the pixel mapping can still resolve: finite, ordered, wider than the last few
// digits of its ends and far from overflowing the scale.
bool UsableRange(Extended lo, Extended hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return false;
    const Extended span = hi - lo;
    const Extended mag = std::max(std::fabs(lo), std::fabs(hi));
    return std::isfinite(span) && span > mag * 1e-15L && span > 1e-4000L && span < 1e4000L;
}

} // namespace

bool PlotCanvas::ZoomTo(Extended xMin, Extended xMax, Extended yMin, Extended yMax)
{
    if (!HasSurface() || !HasScale() || !UsableRange(xMin, xMax) || !UsableRange(yMin, yMax)) return false;
    ViewRanges v;
    v.XMin = xMin;
    v.XMax = xMax;
    v.YMin = yMin;
    v.YMax = yMax;
    v.RangeX = xMax - xMin;
    v.RangeY = yMax - yMin;
    v.OriginX = v.CrossX = AxisOriginOf(xMin, xMax);
    v.OriginY = v.CrossY = LogY ? yMin : AxisOriginOf(yMin, yMax);
    SetView(v);
    return true;
}

Extended PlotCanvas::XOfPixel(Extended column) const { return ScaleX > 0 ? ViewXMin + column / ScaleX : 0; }

Extended PlotCanvas::YOfPixel(Extended row) const
{
    return ScaleY > 0 ? ViewYMin + (Extended(Height()) - 1 - row) / ScaleY : 0;
}

bool PlotCanvas::ZoomAt(Extended column, Extended row, Extended factor)
{
    if (!HasScale() || !(factor > 0)) return false;
    const Extended x = XOfPixel(column), y = YOfPixel(row);
    const Extended xMin = x - (x - ViewXMin) * factor, yMin = y - (y - ViewYMin) * factor;
    return ZoomTo(xMin, xMin + RangeX * factor, yMin, yMin + RangeY * factor);
}

bool PlotCanvas::PanBy(Extended dColumns, Extended dRows)
{
    if (!HasScale()) return false;
    const Extended dx = -dColumns / ScaleX, dy = dRows / ScaleY;
    return ZoomTo(ViewXMin + dx, ViewXMax + dx, ViewYMin + dy, ViewYMax + dy);
}

void PlotCanvas::Home()
{
    if (m_hasHome && HasScale()) SetView(m_home);
}

bool PlotCanvas::ExtendRanges(Extended xMin, Extended xMax, Extended yMin, Extended yMax)
{
    if (!HasSurface() || !HasScale()) return false;
    if (xMin >= XMin && xMax <= XMax && yMin >= YMin && yMax <= YMax) return false;
    const Extended x0 = std::min(XMin, xMin), x1 = std::max(XMax, xMax);
    const Extended y0 = std::min(YMin, yMin), y1 = std::max(YMax, yMax);
    if (!UsableRange(x0, x1) || !UsableRange(y0, y1)) return false;
    XMin = x0;
    XMax = x1;
    YMin = y0;
    YMax = y1;
    CalcScales();
    KeepHome();
    Repaint();
    return true;
}

bool PlotCanvas::ShowAll()
{
    if (!HasScale()) return false;
    const PlotBounds b = BoundsOf(m_record);
    auto widen = [](bool has, Extended lo, Extended hi, Extended viewLo, Extended viewHi, Extended& outLo,
                    Extended& outHi) {
        if (!has) {
            outLo = viewLo;
            outHi = viewHi;
            return;
        }
        Extended span = hi - lo;
        if (!(span > 0)) span = lo != 0 ? std::fabs(lo) * 0.2L : 2; // a single value stays in the middle
        outLo = lo - 0.05L * span;
        outHi = hi + 0.05L * span;
    };
    Extended x0, x1, y0, y1;
    widen(b.HasX, b.XMin, b.XMax, ViewXMin, ViewXMax, x0, x1);
    widen(b.HasY, b.YMin, b.YMax, ViewYMin, ViewYMax, y0, y1);
    return ZoomTo(x0, x1, y0, y1);
}

// The first view (and Home) keeps its grid: the range in equal parts from the axis, in the
// plot's own format. A view the program chose (zoom, pan, "Показать всё") puts the lines at
// round values, labelled with the decimals their step needs and no more.
PlotCanvas::GridLines PlotCanvas::GridOfX() const
{
    // On a spectrum the lines stand on numbered stems: a whole multiple of the numbering step.
    const qsizetype stems = StemCount();
    return GridAlong(ViewXMin, ViewXMax, RangeX, AxisCrossX, GridCountX, FormatX,
                     stems > 0 ? IndexLabelStep(stems) : 0);
}

PlotCanvas::GridLines PlotCanvas::GridOfY() const
{
    if (LogY) return LogGridAlong(ViewYMin, ViewYMax, GridCountY);
    return GridAlong(ViewYMin, ViewYMax, RangeY, AxisCrossY, GridCountY, FormatY, 0);
}

QString PlotCanvas::GridLines::LabelOf(size_t i) const
{
    return i < Labels.size() ? Labels[i] : FormatGridValue(Format, At[i]);
}

// On a logarithmic axis the round values are 1, 2 ... 9 of each decade in a view of about a decade,
// 1, 2 and 5 while the view spans few decades, whole decades while they fit the grid's count, and every 2nd, 5th, 10th ... decade
// beyond. The axis crossing is no value of its own here (lg 1 = 0 is just another decade), so the
// line there keeps its label. The labels are the values in the program's number style (0.001, 1E-5), the same in
// every view, so no format needs widening.
PlotCanvas::GridLines PlotCanvas::LogGridAlong(Extended lo, Extended hi, int count) const
{
    GridLines g;
    g.Format = QStringLiteral("%g");
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return g;
    const Extended decades = hi - lo;
    std::vector<int> mantissas{1};
    int every = 1;
    if (decades * 9 <= count) {
        mantissas = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    } else if (decades * 3 <= count) {
        mantissas = {1, 2, 5};
    } else {
        RoundStep step = RoundGridStep(decades / std::max(count, 1));
        every = std::max(1, int(std::ceil(step.Value())));
    }
    // The bottom edge holds the zero and its label: no line within a label's height of it.
    const Extended clear = ScaleY > 0 ? Extended(TextHeight() + Dp(4)) / ScaleY : 0;
    const int first = int(std::floor(lo)), last = int(std::ceil(hi));
    for (int k = first; k <= last; ++k) {
        if (k % every != 0) continue;
        for (const int m : mantissas) {
            const Extended y = k + std::log10(Extended(m));
            if (!(y > lo + clear && y < hi)) continue;
            g.At.push_back(y);
            g.Labels.push_back(FloatToText(Extended(m) * std::pow(Extended(10), Extended(k)), DecimalSeparator(), 15));
        }
    }
    return g;
}

PlotCanvas::GridLines PlotCanvas::GridAlong(Extended lo, Extended hi, Extended range, Extended cross, int count,
                                            const QString& format, qsizetype numbered) const
{
    GridLines g;
    if (IsHome() && !RoundHomeGrid) {
        g.At = GridPositions(cross, range / count, lo, hi, count);
        g.Format = format;
        return g;
    }
    RoundStep step = RoundGridStep(range / count);
    if (numbered > 0) {
        step = RoundGridStep(std::max<Extended>(step.Value(), Extended(numbered)));
        while (step.Exponent < 18 && std::fmod(step.Value(), Extended(numbered)) != 0)
            step = RoundGridStep(step.Value() * 1.5L);
    }
    g.At = RoundGridPositions(step, lo, hi, cross, count);
    g.Format = GridFormatWithDecimals(format, step.Decimals());
    return g;
}

qsizetype PlotCanvas::StemCount() const
{
    qsizetype n = 0;
    for (const PlotItem& item : m_record)
        if (item.Kind == PlotItemKind::Stems) n = std::max(n, item.Count);
    return n;
}
