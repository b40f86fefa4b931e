/*
 * Turns data ranges into the view, the pixels per unit and the axis crossings, and draws the grid
 * and the full-length lines from them. SetRanges and FitRanges store the ranges, then compute the
 * scales, call KeepHome and draw the empty plot, in that order. A scale of 0 marks an axis without
 * a usable range, for which XToPixel and YToPixel answer 0. A line records itself before it is
 * drawn, unless m_quiet is set.
 */
#include "plot/PlotCanvas.h"

#include <cmath>

// Zero where the range contains it, otherwise the end nearest to it: -1 to 3 gives 0, 2 to 5 gives
// 2, -5 to -2 gives -2.
Extended AxisOriginOf(Extended lo, Extended hi)
{
    if (lo < 0 && 0 < hi) return 0;
    if (lo >= 0) return lo;
    if (hi <= 0) return hi;
    return 0; // a range with a NAN end
}

// ---- Mapping ------------------------------------------------------------------------------

int32_t PlotCanvas::XToPixel(Extended x) const
{
    if (!(ScaleX > 0)) return 0;
    return ClampPixel(ColumnOf(x, ViewXMin, ScaleX));
}

int32_t PlotCanvas::YToPixel(Extended y) const
{
    if (!(ScaleY > 0)) return 0;
    return ClampPixel(RowOf(y, ViewYMin, ScaleY, Height()));
}

// Gives positions without clamping them, so callers can tell what lies outside the bitmap. Both
// outputs are written even when the result is false.
bool PlotCanvas::PixelOf(const TablePoint& p, Extended& column, Extended& row) const
{
    column = ColumnOf(p.X, ViewXMin, ScaleX);
    row = RowOf(p.Y, ViewYMin, ScaleY, Height());
    return std::isfinite(column) && std::isfinite(row);
}

void PlotCanvas::CalcScaleX()
{
    // A reversed or empty range leaves the previous view and RangeX in place. A NaN end gets past
    // this test but makes RangeX NaN, which fails the check below and ends in scale 0.
    if (XMin >= XMax) {
        Msg(tr("TGraphXY : Функция с неправильным диапазоном по X"));
    } else {
        ViewXMin = XMin;
        ViewXMax = XMax;
        RangeX = std::fabs(ViewXMax - ViewXMin);
        OriginX = AxisOriginOf(ViewXMin, ViewXMax);
        AxisCrossX = OriginX;
    }
    if (RangeX > 0) {
        ScaleX = (Width() - 1) / RangeX;
    } else {
        ScaleX = 0;
        Msg(tr("GraphXY : Не могу вычислить масштаб для оси X"));
    }
}

void PlotCanvas::CalcScaleY()
{
    if (YMin != YMax) {
        ViewYMin = YMin;
        ViewYMax = YMax;
        RangeY = std::fabs(ViewYMax - ViewYMin);
        ScaleY = (Height() - 1) / RangeY;
        // On a logarithmic axis lg 1 = 0 is no origin: the X axis runs along the bottom edge.
        OriginY = LogY ? ViewYMin : AxisOriginOf(ViewYMin, ViewYMax);
        AxisCrossY = OriginY;
        return;
    }
    // A constant function: the view is widened so that the line and the X axis both show.
    const Extended c = YMin;
    // Around 0 a margin of a tenth would leave no usable height, so the view becomes -1 to 1. Only
    // here are YMin and YMax changed as well.
    if (std::fabs(c) < 1e-100L) {
        YMin = -1;
        YMax = 1;
        ViewYMin = -1;
        ViewYMax = 1;
        RangeY = 2;
        OriginY = 0;
    } else if (c > 0) {
        ViewYMin = 0;
        // The constant 10 gives a view from 0 to 11; in the branch below, -10 gives one from -11
        // to 0.
        ViewYMax = 1.1L * c;
        RangeY = std::fabs(ViewYMax);
        OriginY = 0;
    } else if (c < 0) {
        ViewYMin = 1.1L * c;
        ViewYMax = 0;
        RangeY = std::fabs(ViewYMin);
        OriginY = 0;
    }
    if (RangeY > 0) {
        ScaleY = (Height() - 1) / RangeY;
        AxisCrossY = OriginY;
    } else {
        ScaleY = 0;
        Msg(tr("GraphXY : Не могу вычислить масштаб для оси Y"));
    }
}

void PlotCanvas::CalcScales()
{
    CalcScaleX();
    CalcScaleY();
}

void PlotCanvas::SetRanges(Extended xMin, Extended xMax, Extended yMin, Extended yMax)
{
    if (!HasSurface()) return;
    // Checked before anything is stored, so a refused call leaves the plot as it was; NaN is
    // refused too. Equal Y ends are let through, since CalcScaleY widens them.
    if (!(xMax > xMin)) {
        Msg(tr("TGraphXY : X-Min должно быть строго меньше X-Max!"));
        return;
    }
    XMin = xMin;
    XMax = xMax;
    YMin = yMin;
    YMax = yMax;
    CalcScales();
    KeepHome();
    DrawEmptyPlot();
}

void PlotCanvas::FitRanges(const PointTable& f)
{
    if (!HasSurface()) return;
    if (f.isEmpty()) {
        Msg(tr("TGraphXY : Массив функции не задан"));
        return;
    }
    // Cleared ahead of the checks below: a table with one point or no X extent leaves the plot
    // without a scale, while an empty one changes nothing.
    ScaleX = 0;
    ScaleY = 0;
    if (f.size() < 2) {
        Msg(tr("TGraphXY : Чило точек функции меньше двух"));
        return;
    }
    XMin = XMax = f[0].X;
    YMin = YMax = f[0].Y;
    for (const TablePoint& p : f) {
        if (p.X < XMin) XMin = p.X;
        if (p.X > XMax) XMax = p.X;
        if (p.Y < YMin) YMin = p.Y;
        if (p.Y > YMax) YMax = p.Y;
    }
    if (XMin < XMax) {
        CalcScales();
        KeepHome();
        DrawEmptyPlot();
    } else {
        Msg(tr("TGraphXY : Функция с нулевым размером диапазона X"));
    }
}

void PlotCanvas::DrawGrid()
{
    DrawGridX();
    DrawGridY();
}

// Grid lines are anchored at the axis crossing and stepped by repeated addition, first down
// to the low end, then up to the high end, neither end included. A range so narrow that the
// step no longer changes the position would never end the walk; the walk stops there, and
// never gives more lines than the grid has intervals.
std::vector<Extended> GridPositions(Extended cross, Extended step, Extended lo, Extended hi, int count)
{
    std::vector<Extended> out;
    // Each direction has its own limit. Crossing 0, step 2 and ends -5 and 5 give -2, -4, 2, 4;
    // the crossing itself is left to the caller, which draws it as the axis.
    int guard = count + 1;
    for (Extended v = cross - step; v > lo && guard-- > 0;) {
        out.push_back(v);
        const Extended next = v - step;
        if (next == v) break;
        v = next;
    }
    guard = count + 1;
    for (Extended v = cross + step; v < hi && guard-- > 0;) {
        out.push_back(v);
        const Extended next = v + step;
        if (next == v) break;
        v = next;
    }
    return out;
}

void PlotCanvas::DrawGridX()
{
    if (!HasSurface()) return;
    if (RangeX <= 0) {
        Msg(tr("TGraphXY : Функция с нулевым диапазоном по X"));
        return;
    }
    // Grid lines stay out of the record, because Repaint draws the grid anew for the current view
    // and would otherwise replay the old lines over it.
    QuietScope quiet(m_quiet);
    const GridLines grid = GridOfX();
    for (const Extended x : grid.At) DrawLineAtX(GridColor, FormatGridValue(grid.Format, x), x);
    DrawLineAtX(AxisColor, QStringView(), AxisCrossX);
}

void PlotCanvas::DrawGridY()
{
    if (!HasSurface()) return;
    if (RangeY <= 0) {
        Msg(tr("TGraphXY : Функция с нулевым диапазоном по Y"));
        return;
    }
    QuietScope quiet(m_quiet);
    const GridLines grid = GridOfY();
    for (size_t i = 0; i < grid.At.size(); ++i) DrawLineAtY(GridColor, grid.LabelOf(i), grid.At[i]);
    DrawLineAtY(AxisColor, QStringView(), AxisCrossY);
}

void PlotCanvas::DrawLineAtX(BgrColor color, QStringView text, Extended x)
{
    if (!HasSurface()) return;
    if (!m_quiet) {
        PlotItem item;
        item.Kind = PlotItemKind::LineX;
        item.Color = color;
        item.X1 = x;
        item.Text = text.toString();
        Append(std::move(item));
    }
    QuietScope quiet(m_quiet);
    const BgrColor saved = PenColor;
    PenColor = color;
    const int32_t px = XToPixel(x);
    MoveTo(px, 0);
    LineTo(px, Height());
    PenColor = saved;
    if (!text.isEmpty()) {
        const int32_t py = YToPixel(AxisCrossY);
        PenColor = FontColor;
        const int tick = Dp(3), gap = Dp(4);
        MoveTo(px, Extended(py) - tick);
        LineTo(px, Extended(py) + tick);
        const int h = TextHeight();
        // The label goes below the axis unless it would run off the bottom: with height 400, axis
        // row 390, text 12 and gap 4, the sum 406 is too far and the row becomes 374. The 64-bit
        // sum cannot overflow when the axis is far out of view.
        const int row = int64_t(py) + h + gap > Height() ? py - h - gap : py + gap;
        TextAtPixel(XToPixel(x), row, 0, text);
    }
    PenColor = saved;
    Changed();
}

void PlotCanvas::DrawLineAtY(BgrColor color, QStringView text, Extended y)
{
    if (!HasSurface()) return;
    if (!m_quiet) {
        PlotItem item;
        item.Kind = PlotItemKind::LineY;
        item.Color = color;
        item.Y1 = y;
        item.Text = text.toString();
        Append(std::move(item));
    }
    QuietScope quiet(m_quiet);
    const BgrColor saved = PenColor;
    PenColor = color;
    const int32_t py = YToPixel(y);
    MoveTo(0, py);
    LineTo(Width(), py);
    if (!text.isEmpty()) {
        const int32_t px = XToPixel(AxisCrossX);
        PenColor = FontColor;
        const int tick = Dp(3), gap = Dp(8);
        MoveTo(Extended(px) - tick, py);
        LineTo(Extended(px) + tick, py);
        const int w = TextWidth(text);
        // To the right of the axis, or to its left where the text would pass the edge: width 600,
        // axis 580, text 30 and gap 8 give 618, so the label starts at 542.
        const int column = int64_t(px) + w + gap > Width() ? px - w - gap : px + gap;
        // On a logarithmic axis the lowest line is the zero at the bottom edge: its label goes
        // above it where there is no room below.
        int row = py;
        if (LogY && int64_t(py) + TextHeight() + Dp(2) > Height()) row = py - TextHeight() - Dp(2);
        TextAtPixel(column, row, 0, text);
    }
    PenColor = saved;
    Changed();
}
