#include "plot/PlotCanvas.h"
#include "core/NumberText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

// ---- The image control --------------------------------------------------------------------

PlotImage::PlotImage(PlotCanvas* graph, QWidget* parent) : QWidget(parent), m_graph(graph)
{
    setMouseTracking(true);   // moves without a button are forwarded too
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!Bitmap.isNull()) p.drawImage(e->rect().topLeft(), Bitmap, e->rect());
}

namespace {
int Column(const QMouseEvent* e) { return qFloor(e->position().x()); }
int Row(const QMouseEvent* e) { return qFloor(e->position().y()); }
} // namespace

void PlotImage::mousePressEvent(QMouseEvent* e)
{
    m_graph->ImageMouseDown(this, e->button(), {e->modifiers(), e->buttons()}, Column(e), Row(e));
}

void PlotImage::mouseMoveEvent(QMouseEvent* e)
{
    m_graph->ImageMouseMove(this, {e->modifiers(), e->buttons()}, Column(e), Row(e));
}

void PlotImage::mouseReleaseEvent(QMouseEvent* e)
{
    m_graph->ImageMouseUp(this, e->button(), {e->modifiers(), e->buttons()}, Column(e), Row(e));
}


// ---- Cursor and mouse ---------------------------------------------------------------------

void PlotCanvas::SavePen()
{
    SavedPenMode = PenMode;
    SavedPenStyle = PenStyle;
    SavedPenColor = PenColor;
}

void PlotCanvas::RestorePen()
{
    PenMode = SavedPenMode;
    PenStyle = SavedPenStyle;
    PenColor = SavedPenColor;
    XorPenActive = false;
}

void PlotCanvas::SetCursorPen()
{
    if (!CursorEnabled) return;
    PenMode = RasterOp::NotXor;
    PenColor = CursorColor;
    PenStyle = LineStyle::Solid;
    XorPenActive = true;
}

void PlotCanvas::CursorLine()
{
    MoveTo(CursorX, 0);
    LineTo(CursorX, Height());
    Changed();
}

void PlotCanvas::ShowCursor(int32_t column)
{
    if (!CursorEnabled || CursorShown || !HasSurface()) return;
    SavePen();
    if (!XorPenActive) SetCursorPen();
    CursorX = column;
    CursorLine();
    CursorShown = true;
    RestorePen();
    ShowCursorValue(column);
}

void PlotCanvas::MoveCursor(int32_t column)
{
    if (!CursorEnabled || column == CursorX || !HasSurface()) return;
    SavePen();
    if (!XorPenActive) SetCursorPen();
    if (CursorShown) CursorLine();
    CursorX = column;
    CursorLine();
    CursorShown = true;
    RestorePen();
    ShowCursorValue(column);
}

void PlotCanvas::HideCursor()
{
    if (!CursorShown || !HasSurface()) return;
    SavePen();
    if (!XorPenActive) SetCursorPen();
    CursorLine();
    CursorShown = false;
    RestorePen();
    ShowLabel(Title);
}

void PlotCanvas::SetCursorEnabled(bool on)
{
    if (on) {
        CursorEnabled = true;
    } else {
        HideCursor();
        CursorEnabled = false;
    }
}

void PlotCanvas::ImageMouseDown(QObject* sender, Qt::MouseButton button, KeysAndButtons shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface()) {
        ShowCursor(x);
        ButtonDown = true;
    }
    if (HasSurface() && OnMouseDown) OnMouseDown(sender, button, shift, x, y);
}

void PlotCanvas::ImageMouseMove(QObject* sender, KeysAndButtons shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface() && ButtonDown) MoveCursor(x);
    if (OnMouseMove) OnMouseMove(sender, shift, x, y);
}

void PlotCanvas::ImageMouseUp(QObject* sender, Qt::MouseButton button, KeysAndButtons shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface()) {
        RestorePen();
        ButtonDown = false;
        ShowCursorValue(x);
    }
    if (OnMouseUp) OnMouseUp(sender, button, shift, x, y);
}

qsizetype PlotCanvas::PointIndexAtPixel(int32_t column, const TGraphArr& f) const
{
    const qsizetype n = f.size();
    const int wb = Width();
    if (column < 0 || n < 2 || wb <= 0) return -1;
    // The points are taken as spread evenly across the width; no X is compared.
    const Extended v = Extended(n) / Extended(wb) * Extended(column);
    return v >= Extended(n - 1) ? n - 1 : qsizetype(v);
}

void PlotCanvas::ShowCursorValue(int32_t column)
{
    if (LastFunction.size() < 2) return;
    const qsizetype i = PointIndexAtPixel(column, LastFunction);
    if (i < 0) {
        ShowLabel(Title);
        return;
    }
    const TGraphPoint& p = LastFunction[i];
    ShowLabel(Title + QStringLiteral("  ( X = ") + FloatToText(p.X) + QStringLiteral("; Y = ") + FloatToText(p.Y)
              + QStringLiteral(" )"));
}

