#include "plot/PlotCanvas.h"

#include <cmath>

Extended AxisOriginOf(Extended lo, Extended hi)
{
    if (lo < 0 && 0 < hi) return 0;
    if (lo >= 0) return lo;
    if (hi <= 0) return hi;
    return 0;   // a range with a NAN end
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

bool PlotCanvas::PixelOf(const TGraphPoint& p, Extended& column, Extended& row) const
{
    column = ColumnOf(p.X, ViewXMin, ScaleX);
    row = RowOf(p.Y, ViewYMin, ScaleY, Height());
    return std::isfinite(column) && std::isfinite(row);
}

void PlotCanvas::CalcScaleX()
{
    if (XMin >= XMax) {
        Msg(QStringLiteral("TGraphXY : Функция с неправильным диапазоном по X"));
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
        Msg(QStringLiteral("GraphXY : Не могу вычислить масштаб для оси X"));
    }
}

void PlotCanvas::CalcScaleY()
{
    if (YMin != YMax) {
        ViewYMin = YMin;
        ViewYMax = YMax;
        RangeY = std::fabs(ViewYMax - ViewYMin);
        ScaleY = (Height() - 1) / RangeY;
        OriginY = AxisOriginOf(ViewYMin, ViewYMax);
        AxisCrossY = OriginY;
        return;
    }
    // A constant function: the view is widened so that the line and the X axis both show.
    const Extended c = YMin;
    if (std::fabs(c) < 1e-100L) {
        YMin = -1;
        YMax = 1;
        ViewYMin = -1;
        ViewYMax = 1;
        RangeY = 2;
        OriginY = 0;
    } else if (c > 0) {
        ViewYMin = 0;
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
        Msg(QStringLiteral("GraphXY : Не могу вычислить масштаб для оси Y"));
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
    if (!(xMax > xMin)) {
        Msg(QStringLiteral("TGraphXY : X-Min должно быть строго меньше X-Max!"));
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

void PlotCanvas::FitRanges(const TGraphArr& f)
{
    if (!HasSurface()) return;
    if (f.isEmpty()) {
        Msg(QStringLiteral("TGraphXY : Массив функции не задан"));
        return;
    }
    ScaleX = 0;
    ScaleY = 0;
    if (f.size() < 2) {
        Msg(QStringLiteral("TGraphXY : Чило точек функции меньше двух"));
        return;
    }
    XMin = XMax = f[0].X;
    YMin = YMax = f[0].Y;
    for (const TGraphPoint& p : f) {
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
        Msg(QStringLiteral("TGraphXY : Функция с нулевым размером диапазона X"));
    }
}

void PlotCanvas::DrawGrid()
{
    DrawGridX();
    DrawGridY();
}

// Grid lines are anchored at the axis crossing and stepped by repeated addition. A range so
// narrow that the step no longer changes the position would never end the walk; the walk
// stops there, and never draws more lines than the grid has intervals.
void PlotCanvas::DrawGridX()
{
    if (!HasSurface()) return;
    if (RangeX <= 0) {
        Msg(QStringLiteral("TGraphXY : Функция с нулевым диапазоном по X"));
        return;
    }
    QuietScope quiet(m_quiet);
    const Extended step = RangeX / GridCountX;
    const QString format = GridFormat(FormatX, step);
    int guard = GridCountX + 1;
    for (Extended x = AxisCrossX - step; x > ViewXMin && guard-- > 0;) {
        DrawLineAtX(GridColor, FormatGridValue(format, x), x);
        const Extended next = x - step;
        if (next == x) break;
        x = next;
    }
    guard = GridCountX + 1;
    for (Extended x = AxisCrossX + step; x < ViewXMax && guard-- > 0;) {
        DrawLineAtX(GridColor, FormatGridValue(format, x), x);
        const Extended next = x + step;
        if (next == x) break;
        x = next;
    }
    DrawLineAtX(AxisColor, QStringView(), AxisCrossX);
}

void PlotCanvas::DrawGridY()
{
    if (!HasSurface()) return;
    if (RangeY <= 0) {
        Msg(QStringLiteral("TGraphXY : Функция с нулевым диапазоном по Y"));
        return;
    }
    QuietScope quiet(m_quiet);
    const Extended step = RangeY / GridCountY;
    const QString format = GridFormat(FormatY, step);
    int guard = GridCountY + 1;
    for (Extended y = AxisCrossY - step; y > ViewYMin && guard-- > 0;) {
        DrawLineAtY(GridColor, FormatGridValue(format, y), y);
        const Extended next = y - step;
        if (next == y) break;
        y = next;
    }
    guard = GridCountY + 1;
    for (Extended y = AxisCrossY + step; y < ViewYMax && guard-- > 0;) {
        DrawLineAtY(GridColor, FormatGridValue(format, y), y);
        const Extended next = y + step;
        if (next == y) break;
        y = next;
    }
    DrawLineAtY(AxisColor, QStringView(), AxisCrossY);
}

void PlotCanvas::DrawLineAtX(TColor color, QStringView text, Extended x)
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
    const TColor saved = PenColor;
    PenColor = color;
    const int32_t px = XToPixel(x);
    MoveTo(px, 0);
    LineTo(px, Height());
    PenColor = saved;
    if (!text.isEmpty()) {
        const int32_t py = YToPixel(AxisCrossY);
        PenColor = FontColor;
        MoveTo(px, Extended(py) - 3);
        LineTo(px, Extended(py) + 3);
        const int h = TextHeight();
        const int row = int64_t(py) + h + 4 > Height() ? py - h - 4 : py + 4;
        TextAtPixel(XToPixel(x), row, 0, text);
    }
    PenColor = saved;
    Changed();
}

void PlotCanvas::DrawLineAtY(TColor color, QStringView text, Extended y)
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
    const TColor saved = PenColor;
    PenColor = color;
    const int32_t py = YToPixel(y);
    MoveTo(0, py);
    LineTo(Width(), py);
    if (!text.isEmpty()) {
        const int32_t px = XToPixel(AxisCrossX);
        PenColor = FontColor;
        MoveTo(Extended(px) - 3, py);
        LineTo(Extended(px) + 3, py);
        const int w = TextWidth(text);
        const int column = int64_t(px) + w + 8 > Width() ? px - w - 8 : px + 8;
        TextAtPixel(column, YToPixel(y), 0, text);
    }
    PenColor = saved;
    Changed();
}

