/*
 * Replays a plot's recorded items onto its bitmap, measures them, and rebuilds the picture at
 * another size or on another canvas. Repaint paints the background, draws the grid from the
 * current view and hands the items to PaintItem in record order, holding m_quiet because some of
 * the painters also record. FollowImageSize and FixSurface replace the bitmap first, then the
 * scales, then repaint, since the scales depend on the bitmap's size.
 */
#include "plot/PlotCanvas.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// A point's index as label text, without a heap allocation per point.
struct IndexLabel {
    // Filled from the end; a 64-bit index needs at most 20 characters with its sign. The returned
    // view points into this buffer, so the next call to Of overwrites it.
    char16_t Buf[24];
    QStringView Of(qsizetype i)
    {
        int pos = 24;
        const bool neg = i < 0;
        unsigned long long v = neg ? 0ULL - static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
        // Runs at least once, so 0 still gives a digit. For 407 it writes 7, 0, 4 into slots 23,
        // 22, 21.
        do {
            Buf[--pos] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v);
        if (neg) Buf[--pos] = u'-';
        return QStringView(Buf + pos, 24 - pos);
    }
};

} // namespace

// The first finite value sets both ends because HasX is still false, so the initial zeros never
// count as data. NaN and infinity are dropped.
void PlotBounds::AddX(Extended x)
{
    if (!std::isfinite(x)) return;
    if (!HasX || x < XMin) XMin = x;
    if (!HasX || x > XMax) XMax = x;
    HasX = true;
}

void PlotBounds::AddY(Extended y)
{
    if (!std::isfinite(y)) return;
    if (!HasY || y < YMin) YMin = y;
    if (!HasY || y > YMax) YMax = y;
    HasY = true;
}

PlotBounds BoundsOf(const PlotRecord& record)
{
    PlotBounds b;
    for (const PlotItem& item : record) {
        switch (item.Kind) {
        case PlotItemKind::Function:
        case PlotItemKind::Points:
            for (const TablePoint& p : item.Pts) {
                b.AddX(p.X);
                b.AddY(p.Y);
            }
            break;
        case PlotItemKind::Stems:
            // Stem i stands at x = i and starts from 0, so 0 belongs to Y whatever the values are.
            // Values 3 and 5 give X 0 to 1 and Y 0 to 5.
            b.AddX(0);
            b.AddX(Extended(item.Count - 1));
            b.AddY(0);
            for (qsizetype i = 0; i < item.Count; ++i) b.AddY(item.Values[i]);
            break;
        case PlotItemKind::Mark:
        case PlotItemKind::Label:
            b.AddX(item.X1);
            b.AddY(item.Y1);
            break;
        case PlotItemKind::Segment:
            b.AddX(item.X1);
            b.AddY(item.Y1);
            b.AddX(item.X2);
            b.AddY(item.Y2);
            break;
        case PlotItemKind::LineX: b.AddX(item.X1); break;
        case PlotItemKind::LineY: b.AddY(item.Y1); break;
        case PlotItemKind::Text:
        case PlotItemKind::Legend: break;
        }
    }
    return b;
}

// ---- Record -------------------------------------------------------------------------------

void PlotCanvas::Append(PlotItem&& item)
{
    // What one drawing call paints by way of another belongs to the item already recorded, so
    // nothing is stored under m_quiet.
    if (m_quiet) return;
    m_record.push_back(std::move(item));
}

// Swapping with an empty vector also frees the capacity, which clear() would keep.
void PlotCanvas::ForgetRecord() { PlotRecord().swap(m_record); }

size_t PlotCanvas::RecordBytes() const
{
    // Arrays shared with their owner are counted in full: the record alone may keep them alive.
    size_t n = m_record.capacity() * sizeof(PlotItem);
    for (const PlotItem& item : m_record) {
        n += size_t(item.Pts.capacity()) * sizeof(TablePoint);
        n += size_t(item.Values.capacity()) * sizeof(Extended);
        n += size_t(item.Text.capacity()) * sizeof(QChar);
    }
    return n;
}

// ---- Repaint ------------------------------------------------------------------------------

int PlotCanvas::MarkRadius(uint8_t radius, qsizetype visible) const
{
    const int r = Dp(radius);
    if (visible <= 0) return r;
    // Marks may touch their neighbours, but once a mark's width passes twice the room each
    // one has across the bitmap they merge into a band that hides any curve under it.
    const Extended room = Extended(Width()) / Extended(visible);
    // The largest whole radius with 2 * radius + 1 <= 2 * room. On 800 columns, 200 points have
    // room 4 and may use radius 3; 1600 points have room 0.5 and get 0, which PaintPoints draws as
    // single pixels. Less room gives -1, held at 0 below.
    const Extended fits = std::floor(room - 0.5L);
    return fits >= r ? r : std::max(0, int(fits));
}

// Counts the points inside the bitmap, takes the mark radius from that count, then draws. Zooming
// in on a dense table therefore brings its marks back towards full size.
void PlotCanvas::PaintPoints(const PlotItem& item)
{
    const PointTable& f = item.Pts;
    qsizetype visible = 0;
    for (const TablePoint& p : f) {
        Extended column, row;
        if (PixelOf(p, column, row) && column >= 0 && column < Width() && row >= 0 && row < Height()) ++visible;
    }
    const int radius = MarkRadius(item.Radius, visible);
    const bool reduced = radius < Dp(item.Radius);
    const RasterView r = RasterOf(Surface());
    const QRgb fill = ToRgb(item.Color);
    IndexLabel index;
    auto label = [&](qsizetype i) {
        const TablePoint& p = f[i];
        switch (item.Labels) {
        case PointLabels::Number: PaintLabelAt(item.LabelColour, index.Of(i), p.X, p.Y); break;
        case PointLabels::X: PaintLabelAt(item.LabelColour, FloatToText(p.X), p.X, p.Y); break;
        case PointLabels::Y: PaintLabelAt(item.LabelColour, FloatToText(p.Y), p.X, p.Y); break;
        case PointLabels::None: break;
        }
    };
    for (qsizetype i = 0; i < f.size(); ++i) {
        const TablePoint& p = f[i];
        if (radius > 0) {
            PaintMarkAt(item.Color, item.Outline, radius, p.X, p.Y);
        } else {
            // A single pixel takes the fill: an outline colour is often the curve's own.
            const int32_t px = XToPixel(p.X), py = YToPixel(p.Y);
            // This writes straight into the row's memory, so a point outside the bitmap must be
            // stopped here.
            if (px >= 0 && px < r.W && py >= 0 && py < r.H) r.Line(py)[px] = fill;
        }
        if (!reduced) label(i);
    }
    // Dense marks would speckle the labels written between them: their labels come last.
    if (reduced)
        for (qsizetype i = 0; i < f.size(); ++i) label(i);
    if (reduced) PaintCurvesBefore(&item);
    Changed();
}

// Curves drawn before a set of marks too dense to show them are drawn again over the marks.
void PlotCanvas::PaintCurvesBefore(const PlotItem* item)
{
    const BgrColor pen = PenColor;
    for (const PlotItem& earlier : m_record) {
        // Compared by address: item must be the element inside m_record. A copy would match
        // nothing, and curves recorded later would be painted over the marks too.
        if (&earlier == item) break;
        if (earlier.Kind == PlotItemKind::Function) PaintPolyline(earlier.Pts, earlier.Color, earlier.Dashes);
    }
    PenColor = pen;
}

// The step between numbered stems: 1, 2, 5, 10, 20, 50 ... whichever first leaves room for
// the widest number and a gap, so a crowded spectrum is numbered at round values.
qsizetype PlotCanvas::IndexLabelStep(qsizetype count) const
{
    IndexLabel index;
    const Extended need = Extended(TextWidth(index.Of(std::max<qsizetype>(count - 1, 0))) + Dp(3));
    const Extended pitch = ScaleX;
    // Stems stand one X unit apart, so ScaleX is their pitch in pixels. Without a positive scale
    // only stem 0 is numbered; a step of at least 1 keeps the caller's loop moving.
    if (!(pitch > 0)) return std::max<qsizetype>(count, 1);
    // With a pitch of 4 pixels and 23 needed, steps 1, 2 and 5 give 4, 8 and 20, but 10 gives 40
    // and is taken.
    for (qsizetype decade = 1; decade < count; decade *= 10)
        for (const qsizetype k : {1, 2, 5})
            if (pitch * Extended(decade * k) >= need) return decade * k;
    return std::max<qsizetype>(count, 1);
}

// Counts stems by column alone, as one whose top is out of view still takes room across.
// PaintVectors uses the same radius.
int PlotCanvas::StemDotRadius(const PlotItem& item) const
{
    qsizetype visible = 0;
    for (qsizetype i = 0; i < item.Count; ++i) {
        const int32_t column = XToPixel(Extended(i));
        visible += column >= 0 && column < Width();
    }
    return MarkRadius(2, visible);
}

// The first pass asks PlaceLabel for room for the index numbers; the second draws the stems, the
// numbers that got a place and the amplitudes. The vector numbered carries the answers from one
// pass to the other.
void PlotCanvas::PaintStems(const PlotItem& item)
{
    IndexLabel index;
    const int radius = StemDotRadius(item);
    // The numbers at the feet are placed first, so that amplitudes never crowd them out.
    const qsizetype step = IndexLabelStep(item.Count);
    std::vector<bool> numbered(size_t(item.Count), false);
    for (qsizetype i = 0; i < item.Count; i += step)
        numbered[size_t(i)] = PlaceLabel(XToPixel(i), YToPixel(0), index.Of(i));
    for (qsizetype i = 0; i < item.Count; ++i) {
        const Extended x = Extended(i);
        PaintSegment(item.Color, x, 0, x, item.Values[i], radius);
        if (numbered[size_t(i)]) WriteLabel(XToPixel(x), YToPixel(0), item.Color, index.Of(i));
        if (!item.Amplitudes) continue;
        // An amplitude that does not fit in full is tried again with 6 significant digits.
        const Extended v = item.Values[i];
        if (!PaintLabelAt(item.Color, FloatToText(v), x, v)) {
            // QString::number writes a point in every locale, hence the replacement. 1234.56789
            // becomes 1234.57; if that does not fit either, the stem goes without its amplitude.
            QString shortText = QString::number(double(v), 'g', 6);
            shortText.replace(QLatin1Char('.'), DecimalSeparator());
            PaintLabelAt(item.Color, shortText, x, v);
        }
    }
}

// DrawLineAtX and DrawLineAtY append to m_record unless m_quiet is set, so the caller must hold
// it: otherwise the vector would grow while Repaint walks over it.
void PlotCanvas::PaintItem(const PlotItem& item)
{
    switch (item.Kind) {
    case PlotItemKind::Function: PaintPolyline(item.Pts, item.Color, item.Dashes); break;
    case PlotItemKind::Points: PaintPoints(item); break;
    case PlotItemKind::Stems: PaintStems(item); break;
    case PlotItemKind::Mark: PaintMarkAt(item.Color, item.Outline, Dp(item.Radius), item.X1, item.Y1); break;
    case PlotItemKind::Label: PaintLabelAt(item.Color, item.Text, item.X1, item.Y1); break;
    case PlotItemKind::Segment: PaintSegment(item.Color, item.X1, item.Y1, item.X2, item.Y2, Dp(2)); break;
    case PlotItemKind::LineX: DrawLineAtX(item.Color, item.Text, item.X1); break;
    case PlotItemKind::LineY: DrawLineAtY(item.Color, item.Text, item.Y1); break;
    case PlotItemKind::Text: TextAtPixel(int(item.X1), int(item.Y1), item.Color, item.Text); break;
    case PlotItemKind::Legend: PaintLegend(item.Legend); break;
    }
}

void PlotCanvas::Repaint()
{
    if (!HasSurface()) return;
    const bool cursor = CursorShown;
    const int32_t cursorX = CursorX;
    {
        QuietScope quiet(m_quiet);
        PaintBackground();
        if (HasScale()) {
            DrawGrid();
            for (const PlotItem& item : m_record) PaintItem(item);
        }
    }
    if (cursor) ShowCursor(cursorX);
    Changed();
}

void PlotCanvas::FollowImageSize()
{
    if (!HasSurface() || Image->Bitmap.isNull() || m_fixedSize) return;
    const qreal dpr = Image->devicePixelRatioF();
    const QSize want(std::max(1, qRound(Image->width() * dpr)), std::max(1, qRound(Image->height() * dpr)));
    if (Image->Bitmap.size() == want && Image->Bitmap.devicePixelRatio() == dpr) return;
    // Saved before HideCursor, so that the cursor can return after the repaint if its column still
    // exists in the new width.
    const bool cursor = CursorShown;
    HideCursor();
    Image->Bitmap = QImage(want, QImage::Format_RGB32);
    Image->Bitmap.setDevicePixelRatio(dpr);
    if (HasScale()) {
        // The view stays and only the scales change. Width less one puts the ends of the range on
        // the first and last columns: 601 columns over a range of 10 give 60 pixels per unit.
        ScaleX = (Width() - 1) / RangeX;
        ScaleY = (Height() - 1) / RangeY;
    }
    Repaint();
    if (cursor && CursorX < Width()) ShowCursor(CursorX);
}

void PlotCanvas::FixSurface(QSize pixels, qreal ratio)
{
    if (!HasSurface()) return;
    // From here on FollowImageSize leaves the bitmap alone, whatever size the widget takes.
    m_fixedSize = true;
    HideCursor();
    Image->Bitmap = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Image->Bitmap.setDevicePixelRatio(ratio);
    if (HasScale()) {
        ScaleX = (Width() - 1) / RangeX;
        ScaleY = (Height() - 1) / RangeY;
    }
    Repaint();
}

void PlotCanvas::CopyPicture(const PlotCanvas& from)
{
    if (!HasSurface()) return;
    Title = from.Title;
    BackColor = from.BackColor;
    GridCountX = from.GridCountX;
    GridCountY = from.GridCountY;
    RoundHomeGrid = from.RoundHomeGrid;
    LogY = from.LogY;
    GridColor = from.GridColor;
    AxisColor = from.AxisColor;
    FontColor = from.FontColor;
    FormatX = from.FormatX;
    FormatY = from.FormatY;
    LastFunction = from.LastFunction;
    XMin = from.XMin;
    XMax = from.XMax;
    YMin = from.YMin;
    YMax = from.YMax;
    // The point and value lists are implicitly shared, so the items are copied but not their
    // arrays.
    m_record = from.m_record;
    m_home = from.m_home;
    m_hasHome = from.m_hasHome;
    if (!from.HasScale()) {
        ScaleX = ScaleY = 0;
        Repaint();
        return;
    }
    // Scaled for SetView to take the view; it sets the scales of this size and repaints.
    ScaleX = ScaleY = 1;
    SetView(from.View());
}

OffscreenPlot::OffscreenPlot(QSize pixels, qreal ratio) : m_panel(std::make_unique<QWidget>())
{
    // Big enough for the canvas to make its controls; its bitmap is fixed right after.
    m_panel->resize(200, 200);
    m_canvas = std::make_unique<PlotCanvas>(m_panel.get());
    m_canvas->SetCursorEnabled(false);
    m_canvas->FixSurface(pixels, ratio);
}

// The canvas was built on the panel, so it goes first, whatever order the members are declared in.
OffscreenPlot::~OffscreenPlot() { m_canvas.reset(); }
