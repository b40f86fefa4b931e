/*
 * Turns the image control's mouse and key events into view changes or a read-out cursor. Event
 * positions are first converted to bitmap pixels; the control then either keeps a pan or zoom drag
 * to itself or passes the event to the canvas, which handles the cursor before calling the owner's
 * handler. The cursor line is drawn into the bitmap with an inverting pen, so drawing it a second
 * time at the same column removes it. CursorX and CursorShown must therefore match what the bitmap
 * holds.
 */
#include "plot/PlotCanvas.h"
#include "core/NumberText.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

// ---- The image control --------------------------------------------------------------------

PlotImage::PlotImage(PlotCanvas* graph, QWidget* parent) : QWidget(parent), m_graph(graph)
{
    setMouseTracking(true); // moves without a button are forwarded too
    // Qt no longer erases the background, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus); // Home returns to the first view
    if (parent) parent->installEventFilter(this);
}

bool PlotImage::eventFilter(QObject* watched, QEvent* e)
{
    // The image fills its panel but for the frame and the title row above it.
    if (watched == parentWidget() && e->type() == QEvent::Resize && m_graph->Bevel) {
        // The image lies 4 pixels inside the frame on each side: a 400 x 300 panel gives a 388 x
        // 264 frame and a 380 x 256 image. The lower bound of 1 keeps the sizes positive on a tiny
        // panel.
        const QSize s = parentWidget()->size();
        m_graph->Bevel->setGeometry(6, 30, std::max(1, s.width() - 12), std::max(1, s.height() - 36));
        setGeometry(10, 34, std::max(1, s.width() - 20), std::max(1, s.height() - 44));
    }
    return QWidget::eventFilter(watched, e);
}

void PlotImage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_graph->FollowImageSize();
}

void PlotImage::paintEvent(QPaintEvent* e)
{
    // A move to a screen of another pixel ratio shows here first.
    if (!Bitmap.isNull() && Bitmap.devicePixelRatio() != devicePixelRatioF()) m_graph->FollowImageSize();
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!Bitmap.isNull()) p.drawImage(QPoint(0, 0), Bitmap);
}

// Converts widget coordinates to bitmap pixels. Rounding down keeps positions left of or above the
// image negative, where truncation would turn -0.3 into column 0; at ratio 2, 10.75 becomes 21.
QPoint PlotImage::PixelAt(const QPointF& p) const
{
    const qreal dpr = Bitmap.isNull() ? 1 : Bitmap.devicePixelRatio();
    return QPoint(qFloor(p.x() * dpr), qFloor(p.y() * dpr));
}

void PlotImage::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = PixelAt(e->position());
    const bool left = e->button() == Qt::LeftButton;
    if (m_graph->HasScale() && m_drag == Drag::None
        && (e->button() == Qt::MiddleButton || (left && (e->modifiers() & Qt::ControlModifier))
            || (left && (e->modifiers() & Qt::ShiftModifier)))) {
        // Ctrl wins over Shift, so Ctrl+Shift with the left button pans. A press that starts a
        // drag is not passed on to the graph.
        m_drag = e->button() == Qt::MiddleButton || (e->modifiers() & Qt::ControlModifier) ? Drag::Pan : Drag::Zoom;
        m_dragFrom = m_dragLast = at;
        if (m_drag == Drag::Zoom) {
            if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, this);
            m_band->setGeometry(QRect(e->position().toPoint(), QSize()));
            m_band->show();
        }
        return;
    }
    m_graph->ImageMouseDown(this, e->button(), {e->modifiers(), e->buttons()}, at.x(), at.y());
}

void PlotImage::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = PixelAt(e->position());
    if (m_drag == Drag::Pan) {
        // Each move pans by the distance since the previous one, so m_dragLast has to advance
        // every time or earlier movement would be added again.
        m_graph->PanBy(at.x() - m_dragLast.x(), at.y() - m_dragLast.y());
        m_dragLast = at;
        return;
    }
    if (m_drag == Drag::Zoom) {
        const qreal dpr = Bitmap.isNull() ? 1 : Bitmap.devicePixelRatio();
        // The band is placed in logical pixels while the drag start is kept in bitmap pixels,
        // hence the division by the ratio.
        m_band->setGeometry(
            QRect(QPointF(m_dragFrom.x() / dpr, m_dragFrom.y() / dpr).toPoint(), e->position().toPoint()).normalized());
        m_dragLast = at;
        return;
    }
    m_graph->ImageMouseMove(this, {e->modifiers(), e->buttons()}, at.x(), at.y());
}

void PlotImage::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint at = PixelAt(e->position());
    if (m_drag != Drag::None) {
        if (m_drag == Drag::Zoom) {
            m_band->hide();
            // QRect counts both corners: dragging right from column 100 to 102 gives width 3 and
            // is ignored, to 103 gives 4 and zooms. Rows grow downwards, so the bottom edge
            // supplies the lower Y.
            const QRect r = QRect(m_dragFrom, at).normalized();
            // A click without a drag changes nothing.
            if (r.width() > 3 && r.height() > 3)
                m_graph->ZoomTo(m_graph->XOfPixel(r.left()), m_graph->XOfPixel(r.right()),
                                m_graph->YOfPixel(r.bottom()), m_graph->YOfPixel(r.top()));
        }
        m_drag = Drag::None;
        return;
    }
    m_graph->ImageMouseUp(this, e->button(), {e->modifiers(), e->buttons()}, at.x(), at.y());
}

void PlotImage::wheelEvent(QWheelEvent* e)
{
    const int steps = e->angleDelta().y();
    if (steps == 0 || !m_graph->HasScale()) {
        e->ignore();
        return;
    }
    // One notch (120) zooms by 1.25; the point under the mouse stays where it is.
    const QPoint at = PixelAt(e->position());
    // A factor below 1 zooms in: 120 gives 0.8 and -120 gives 1.25, so opposite notches cancel.
    // Finer wheel steps scale in proportion, 60 giving about 0.894.
    m_graph->ZoomAt(at.x(), at.y(), std::pow(0.8L, Extended(steps) / 120));
    e->accept();
}

void PlotImage::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Home && m_graph->HasScale()) {
        m_graph->Home();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- Cursor and mouse ---------------------------------------------------------------------

void PlotCanvas::SavePen()
{
    // There is one slot only: a second save before RestorePen overwrites the first.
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
    // Drawing again while the line is shown would erase it.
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
    // CursorLine draws at CursorX, so the old line must go before the column changes: moving from
    // 40 to 55 redraws 40 to erase it, then draws 55.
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
        // Hiding comes first because SetCursorPen does nothing once the cursor is disabled, and
        // the line would then be drawn over with the ordinary pen instead of being erased.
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
    // Mouse tracking also delivers moves without a button, so ButtonDown decides whether the
    // cursor follows.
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

// Returns the index of the point for a bitmap column, or -1 with fewer than two points, no bitmap
// width or a column before the first point.
qsizetype PlotCanvas::PointIndexAtPixel(int32_t column, const PointTable& f) const
{
    const qsizetype n = f.size();
    const int wb = Width();
    if (n < 2 || wb <= 0) return -1;
    if (!IsHome()) {
        // The evenly spread points belong to the home view: the column is taken there.
        const Extended homeScale = (wb - 1) / m_home.RangeX;
        // With a home view of 0 to 10 on 101 columns the scale is 10, so X = 2.5 under the mouse
        // becomes column 25. The negated test below also rejects NaN, and the upper limit is
        // checked before the narrowing cast.
        const Extended c = std::floor((XOfPixel(column) - m_home.XMin) * homeScale);
        if (!(c >= 0) || c > IntPixelLimit) return -1;
        column = int32_t(c);
    }
    if (column < 0) return -1;
    // The points are taken as spread evenly across the width; no X is compared.
    const Extended v = Extended(n) / Extended(wb) * Extended(column);
    // 200 points on 400 columns put column 101 at 50.5, hence index 50; columns beyond the right
    // edge give the last point.
    return v >= Extended(n - 1) ? n - 1 : qsizetype(v);
}

// With fewer than two points the label is left as it is; a column without a point brings back the
// plain title. The texts are filled in by a single arg call, so a "%2" inside the title is not
// replaced.
void PlotCanvas::ShowCursorValue(int32_t column)
{
    if (LastFunction.size() < 2) return;
    const qsizetype i = PointIndexAtPixel(column, LastFunction);
    if (i < 0) {
        ShowLabel(Title);
        return;
    }
    const TablePoint& p = LastFunction[i];
    //: %1 is the plot's title, %2 and %3 the point's X and Y under the cursor.
    ShowLabel(tr("%1  ( X = %2; Y = %3 )").arg(Title, FloatToText(p.X), FloatToText(p.Y)));
}
