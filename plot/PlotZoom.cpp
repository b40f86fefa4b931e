#include "plot/PlotCanvas.h"
#include "plot/GridLabelFormat.h"

#include <algorithm>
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
    v.OriginY = v.CrossY = AxisOriginOf(yMin, yMax);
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
    return GridAlong(ViewYMin, ViewYMax, RangeY, AxisCrossY, GridCountY, FormatY, 0);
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
