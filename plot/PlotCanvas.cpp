#include "plot/PlotCanvas.h"
#include "plot/LabelGlyphs.h"
#include "widgets/StaticText.h"
#include "model/Modal.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

// Lines, text and point marks are written straight into the 32-bit bitmap by the raster
// routines, never by QPainter, so the canvas keeps their pixel rules (see plot/Raster.h).

QRgb ToRgb(BgrColor c)
{
    if ((c & 0xFF000000u) == 0xFF000000u) return ColorToQColor(c).rgb() | 0xFF000000u;
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void PlotCanvas::Msg(const QString& text) { Modal().Message(MessageKind::Plain, text, MessageButtons::Ok); }

// ---- Construction -------------------------------------------------------------------------

PlotCanvas::PlotCanvas(QWidget* panel) : Panel(panel)
{
    // A panel this small could not show a usable picture; the graph then stays inert.
    if (panel && panel->width() > 62 && panel->height() > 66) CreateControls(panel);
    CursorEnabled = true;
    CursorShown = false;
    ButtonDown = false;
    XorPenActive = false;
    FillBackground();
    EventsEnabled = true;
}

PlotCanvas::~PlotCanvas() { DestroyControls(); }

void PlotCanvas::CreateControls(QWidget* panel)
{
    const int pw = panel->width(), ph = panel->height();

    Bevel = new QFrame(panel);
    Bevel->setObjectName(QStringLiteral("BevelWImgXY"));
    Bevel->setAccessibleName(tr("Рамка графика"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(6, 30, pw - 12, ph - 36);
    Bevel->show();

    Image = new PlotImage(this, panel);
    Image->setObjectName(QStringLiteral("WImgXY"));
    Image->setGeometry(10, 34, pw - 20, ph - 44);
    Image->show();

    ColorLamp = new StaticText(panel);
    ColorLamp->setObjectName(QStringLiteral("StTxtWImgXY"));
    ColorLamp->setAccessibleName(tr("Цвет последнего графика"));
    ColorLamp->setGeometry(6, 7, 12, 12);
    ColorLamp->setText(QString());
    ColorLamp->show();

    TitleLabel = new QLabel(panel);
    TitleLabel->setObjectName(QStringLiteral("LabelWImgXY"));
    TitleLabel->setTextFormat(Qt::PlainText);
    TitleLabel->move(22, 6);
    ShowLabel(tr("Панель GraphXYv1 для отображения табличных функций"));
    TitleLabel->show();
    Image->setAccessibleName(TitleLabel->text());
}

void PlotCanvas::DestroyControls()
{
    delete ColorLamp.data();
    delete TitleLabel.data();
    delete Bevel.data();
    delete Image.data();
    if (Panel) Panel->update();
}

// ---- Surface ------------------------------------------------------------------------------

bool PlotCanvas::HasSurface() const { return !Image.isNull(); }

QImage& PlotCanvas::Surface()
{
    QImage& b = Image->Bitmap;
    if (b.isNull()) {
        // One bitmap pixel per device pixel, so that a screen at 2x shows it sharp.
        const qreal dpr = Image->devicePixelRatioF();
        b = QImage(std::max(1, qRound(Image->width() * dpr)), std::max(1, qRound(Image->height() * dpr)),
                   QImage::Format_RGB32);
        b.setDevicePixelRatio(dpr);
    }
    return b;
}

int PlotCanvas::Width() const { return HasSurface() ? Image->Bitmap.width() : 0; }
int PlotCanvas::Height() const { return HasSurface() ? Image->Bitmap.height() : 0; }
QImage PlotCanvas::Picture() const { return HasSurface() ? Image->Bitmap : QImage(); }

void PlotCanvas::Changed()
{
    if (Image) Image->update();
}

// ---- Drawing ------------------------------------------------------------------------------

void PlotCanvas::LineTo(Extended column, Extended row)
{
    QImage& img = Surface();
    RasterLine(RasterOf(img), m_penX, m_penY, column, row, ToRgb(PenColor), PenMode);
    m_penX = column;
    m_penY = row;
}

void PlotCanvas::DrawFunction(const PointTable& f, BgrColor color, const QList<double>& dashes)
{
    if (!HasSurface()) return;
    if (f.isEmpty()) {
        Msg(tr("TGraphXY : Массив функции не задан"));
        return;
    }
    if (!HasScale()) FitRanges(f);
    if (HasScale())
        DrawPolyline(f, color, dashes);
    else
        Msg(tr("TGraphXY : По одной из осей нулевой масштаб"));
}

void PlotCanvas::DrawPolyline(const PointTable& f, BgrColor color, const QList<double>& dashes)
{
    if (!HasSurface()) return;
    HideCursor();
    if (f.isEmpty()) {
        Msg(tr("TGraphXY : Массив функции не задан"));
        return;
    }
    LastFunction = f;
    if (!HasScale()) {
        Msg(tr("TGraphXY : Неправильные масштабы по осям"));
        return;
    }
    if (f.size() < 2) {
        Msg(tr("TGraphXY : Чило точек функции меньше двух"));
        return;
    }
    PlotItem item;
    item.Kind = PlotItemKind::Function;
    item.Color = color;
    item.Pts = f;
    item.Dashes = dashes;
    Append(std::move(item));
    const bool ok = PaintPolyline(f, color, dashes);
    Changed();
    if (!ok) {
        Msg(tr("TGraphXY : не могу прорисовать график"));
        return;
    }
    if (ColorLamp) ColorLamp->SetColor(color);
}

namespace {

// Where a dashed line is in its pattern: the dash or gap it is in and the pixels left of it. The
// pattern runs on from segment to segment, so that a curve of many short segments still shows it.
struct DashWalk {
    std::vector<Extended> Lengths; // device pixels, dash and gap in turn
    size_t At = 0;
    Extended Left = 0;

    void Line(const RasterView& r, Extended x0, Extended y0, Extended x1, Extended y1, QRgb c, RasterOp op)
    {
        const Extended dx = x1 - x0, dy = y1 - y0;
        const Extended length = std::sqrt(dx * dx + dy * dy);
        // A segment far longer than the picture crosses it in a few hundred dashes at most;
        // walking all of its length would take long for nothing, so it is drawn whole.
        if (!(length > 0) || length > Extended(8) * (r.W + r.H)) {
            if (At % 2 == 0) RasterLine(r, x0, y0, x1, y1, c, op);
            return;
        }
        // Most segments of a dense curve lie within one dash or gap: no need to cut them.
        if (length <= Left) {
            if (At % 2 == 0) RasterLine(r, x0, y0, x1, y1, c, op);
            Left -= length;
            if (Left <= 0) Next();
            return;
        }
        for (Extended t = 0; t < length;) {
            const Extended step = std::min(Left, length - t);
            if (At % 2 == 0)
                RasterLine(r, x0 + dx * t / length, y0 + dy * t / length, x0 + dx * (t + step) / length,
                           y0 + dy * (t + step) / length, c, op);
            t += step;
            Left -= step;
            if (Left <= 0) Next();
        }
    }

    void Next()
    {
        At = (At + 1) % Lengths.size();
        Left = Lengths[At];
    }
};

} // namespace

// The polyline stops at the first point that has no pixel (not finite); false then.
bool PlotCanvas::PaintPolyline(const PointTable& f, BgrColor color, const QList<double>& dashes)
{
    PenColor = color;
    const RasterView r = RasterOf(Surface());
    const QRgb c = ToRgb(PenColor);
    DashWalk walk;
    // A pattern unit of two logical pixels: one-pixel dots would vanish in a dense curve.
    for (const double d : dashes) walk.Lengths.push_back(std::max<Extended>(1, Extended(d) * Dp(2)));
    if (!walk.Lengths.empty()) walk.Left = walk.Lengths.front();
    const auto segment = [&](Extended px, Extended py) {
        if (walk.Lengths.empty())
            RasterLine(r, m_penX, m_penY, px, py, c, PenMode);
        else
            walk.Line(r, m_penX, m_penY, px, py, c, PenMode);
        MoveTo(px, py);
    };
    Extended px, py;
    if (!PixelOf(f[0], px, py)) return false;
    MoveTo(px, py);
    // A curve of many more points than the bitmap has columns (the errors at 65,535 table
    // points) goes through the first, lowest, highest and last point of each column only: the
    // same pixels in a column, for a fraction of the lines.
    if (f.size() <= qsizetype(4) * std::max(r.W, 1)) {
        for (qsizetype i = 1; i < f.size(); ++i) {
            if (!PixelOf(f[i], px, py)) return false;
            segment(px, py);
        }
        return true;
    }
    // A run of points in one column, by index; each point's pixel is computed when it is drawn.
    // Points are grouped by their unrounded column, so the loop computes no pixel at all.
    struct Run {
        Extended Left = 0, Right = 0; // the column's edges, unrounded
        qsizetype Low = 0, High = 0, Last = 0;
        bool Open = false;
    } run;
    bool ok = true;
    const auto to = [&](qsizetype i) {
        if (!ok) return;
        if (!PixelOf(f[i], px, py)) {
            ok = false;
            return;
        }
        if (px != m_penX || py != m_penY) segment(px, py);
    };
    const auto flush = [&] {
        if (!run.Open) return;
        to(std::min(run.Low, run.High));
        to(std::max(run.Low, run.High));
        to(run.Last);
        run.Open = false;
    };
    const Extended viewX = ViewXMin, scaleX = ScaleX;
    for (qsizetype i = 1; i < f.size() && ok; ++i) {
        const Extended cx = (f[i].X - viewX) * scaleX;
        const Extended y = f[i].Y;
        if (!std::isfinite(y)) {
            // The curve stops at a point without a pixel, as a sparse one does.
            flush();
            to(i);
            break;
        }
        if (run.Open && cx >= run.Left && cx < run.Right) {
            if (y < f[run.Low].Y) run.Low = i;
            if (y > f[run.High].Y) run.High = i;
            run.Last = i;
            continue;
        }
        flush();
        // The points that round to the column of this one; a non-finite X ends the curve there.
        if (!std::isfinite(cx)) {
            to(i);
            break;
        }
        const Extended column = std::rint(cx);
        run = {column - Extended(0.5), column + Extended(0.5), i, i, i, true};
    }
    flush();
    return ok;
}

QRect PlotCanvas::LegendBox(const QList<PlotLegendEntry>& entries) const
{
    if (entries.isEmpty() || !HasSurface()) return {};
    int text = 0;
    for (const PlotLegendEntry& e : entries) text = std::max(text, TextWidth(e.Text));
    const int pad = Dp(4), sample = Dp(36), rowHeight = TextHeight() + Dp(3);
    const int w = pad + sample + pad + text + pad * 2, h = pad + rowHeight * int(entries.size()) + pad;
    return QRect(Width() - w - Dp(6), Dp(6), w, h);
}

void PlotCanvas::DrawLegend(const QList<PlotLegendEntry>& entries)
{
    if (!HasSurface() || entries.isEmpty()) return;
    PlotItem item;
    item.Kind = PlotItemKind::Legend;
    item.Legend = entries;
    Append(std::move(item));
    PaintLegend(entries);
    Changed();
}

void PlotCanvas::PaintLegend(const QList<PlotLegendEntry>& entries)
{
    const QRect box = LegendBox(entries).intersected(QRect(0, 0, Width(), Height()));
    if (box.isEmpty()) return;
    QImage& img = Surface();
    const RasterView r = RasterOf(img);
    const QRgb back = ToRgb(BackColor), frame = ToRgb(GridColor);
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::fill(r.Line(y) + box.left(), r.Line(y) + box.right() + 1, back);
    const Extended l = box.left(), t = box.top(), rt = box.right(), b = box.bottom();
    RasterLine(r, l, t, rt, t, frame, RasterOp::Copy);
    RasterLine(r, rt, t, rt, b, frame, RasterOp::Copy);
    RasterLine(r, rt, b, l, b, frame, RasterOp::Copy);
    RasterLine(r, l, b, l, t, frame, RasterOp::Copy);
    // The names are the plot's labels: no point label is written over the box.
    TakeLabelBox(box);
    const int pad = Dp(4), sample = Dp(36), rowHeight = TextHeight() + Dp(3);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PlotLegendEntry& e = entries[i];
        const int top = box.top() + pad + rowHeight * int(i);
        const Extended mid = top + rowHeight / 2;
        DashWalk walk;
        for (const double d : e.Dashes) walk.Lengths.push_back(std::max<Extended>(1, Extended(d) * Dp(2)));
        if (!walk.Lengths.empty()) walk.Left = walk.Lengths.front();
        const Extended x0 = box.left() + pad, x1 = x0 + sample;
        for (const Extended dy : {Extended(0), Extended(1)}) {
            DashWalk w = walk;
            if (w.Lengths.empty())
                RasterLine(r, x0, mid + dy, x1, mid + dy, ToRgb(e.Color), RasterOp::Copy);
            else
                w.Line(r, x0, mid + dy, x1, mid + dy, ToRgb(e.Color), RasterOp::Copy);
        }
        WriteLabel(int(x1) + pad - Dp(2), top + Dp(1), e.Color, e.Text);
    }
}

void PlotCanvas::ClearGraph()
{
    if (!HasSurface()) return;
    m_hasHome = false;
    XMin = XMax = YMin = YMax = 0;
    ViewXMin = ViewXMax = ViewYMin = ViewYMax = 0;
    RangeX = RangeY = 0;
    ScaleX = ScaleY = 0;
    FillBackground();
}

void PlotCanvas::FillBackground()
{
    if (!HasSurface()) return;
    ForgetRecord();
    PaintBackground();
}

void PlotCanvas::PaintBackground()
{
    HideCursor();
    BrushColor = BackColor;
    Surface().fill(ToRgb(BrushColor));
    std::vector<uint8_t>().swap(m_taken);
    m_labelBoxes.clear();
    m_drawnLabels.clear();
    Changed();
}

bool PlotCanvas::TakeLabelBox(const QRect& box)
{
    const QRect bitmap(0, 0, Width(), Height());
    const QRect r = box.intersected(bitmap);
    if (r.isEmpty()) return true;
    if (m_taken.empty()) m_taken.assign(size_t(Width()) * size_t(Height()), 0);
    const size_t w = size_t(Width());
    // Two labels side by side keep a free column between them, or "12" and "345" would
    // read as one number.
    const int gap = Dp(1);
    const QRect near = box.adjusted(-gap, 0, gap, 0).intersected(bitmap);
    for (int y = near.top(); y <= near.bottom(); ++y) {
        const uint8_t* line = m_taken.data() + size_t(y) * w;
        for (int x = near.left(); x <= near.right(); ++x)
            if (line[x]) return false;
    }
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(m_taken.data() + size_t(y) * w + r.left(), r.width(), uint8_t(1));
    m_labelBoxes.push_back(r);
    return true;
}

void PlotCanvas::DrawEmptyPlot()
{
    FillBackground();
    if (HasScale()) DrawGrid();
}

int PlotCanvas::TextWidth(QStringView text) const { return LabelTextWidth(text, LabelPixelSize()); }

int PlotCanvas::TextHeight() const { return LabelTextHeight(LabelPixelSize()); }

qreal PlotCanvas::Ratio() const
{
    return HasSurface() && !Image->Bitmap.isNull() ? Image->Bitmap.devicePixelRatio() : 1;
}

int PlotCanvas::Dp(int pixels) const { return int(std::lround(pixels * Ratio())); }

int PlotCanvas::LabelPixelSize() const { return Dp(LabelFontPixels); }

void PlotCanvas::TextAtPixel(int column, int row, BgrColor color, QStringView text)
{
    if (text.isEmpty() || !HasSurface()) return;
    if (!m_quiet) {
        PlotItem item;
        item.Kind = PlotItemKind::Text;
        item.Color = color;
        item.X1 = column;
        item.Y1 = row;
        item.Text = text.toString();
        Append(std::move(item));
    }
    if (!PlaceLabel(column, row, text)) return;
    WriteLabel(column, row, color, text);
}

bool PlotCanvas::PlaceLabel(int column, int row, QStringView text)
{
    // Only a label that fits wholly to the right and above the bitmap's far edges is written.
    const int w = TextWidth(text), h = TextHeight(), pad = Dp(2);
    if (int64_t(column) + w + pad > Width() || int64_t(row) + h + pad > Height()) return false;
    // Nor is one that would overlap a label already there.
    const int64_t left = int64_t(column) + pad, top = int64_t(row) + pad;
    const int64_t right = left + w - 1, bottom = top + h - 1;
    return right < 0 || bottom < 0
           || TakeLabelBox(QRect(QPoint(int(std::max<int64_t>(left, 0)), int(std::max<int64_t>(top, 0))),
                                 QPoint(int(right), int(bottom))));
}

void PlotCanvas::WriteLabel(int column, int row, BgrColor color, QStringView text)
{
    const BgrColor saved = FontColor;
    FontColor = color;
    const int pad = Dp(2);
    DrawLabelText(RasterOf(Surface()), column + pad, row + pad, text, ToRgb(FontColor), LabelPixelSize());
    m_drawnLabels.push_back({column + pad, row + pad, color, text.toString()});
    FontColor = saved;
    Changed();
}

void PlotCanvas::SetTitle(const QString& text)
{
    Title = text;
    ShowLabel(Title);
    if (Image) Image->setAccessibleName(Title);
}

void PlotCanvas::SetBackColor(BgrColor color)
{
    BackColor = color;
    DrawEmptyPlot();
}

void PlotCanvas::SetFormatX(const QString& format)
{
    FormatX = format;
    DrawEmptyPlot();
}

void PlotCanvas::ShowLabel(const QString& text)
{
    if (!TitleLabel) return;
    TitleLabel->setText(text);
    TitleLabel->adjustSize();
}

// ---- Marks --------------------------------------------------------------------------------

void PlotCanvas::SubscriptPointXY(BgrColor color, QStringView text, Extended x, Extended y)
{
    if (!HasSurface()) return;
    if (!HasScale()) {
        Msg(tr("TGraphXY.SubscriptPointXY : Вначале следует установить масштаб"));
        return;
    }
    if (text.isEmpty()) return;
    PlotItem item;
    item.Kind = PlotItemKind::Label;
    item.Color = color;
    item.X1 = x;
    item.Y1 = y;
    item.Text = text.toString();
    Append(std::move(item));
    PaintLabelAt(color, text, x, y);
}

bool PlotCanvas::PaintLabelAt(BgrColor color, QStringView text, Extended x, Extended y)
{
    QuietScope quiet(m_quiet);
    const size_t before = m_labelBoxes.size();
    TextAtPixel(XToPixel(x), YToPixel(y), color, text);
    return m_labelBoxes.size() != before;
}

void PlotCanvas::PaintPointXY(BgrColor color, uint8_t radius, Extended x, Extended y)
{
    if (!HasSurface()) return;
    if (!HasScale()) {
        Msg(tr("TGraphXY.PaintPointXY : Вначале следует установить масштаб"));
        return;
    }
    PlotItem item;
    item.Kind = PlotItemKind::Mark;
    item.Color = color;
    item.Outline = PenColor;
    item.Radius = radius;
    item.X1 = x;
    item.Y1 = y;
    Append(std::move(item));
    PaintMarkAt(color, PenColor, Dp(radius), x, y);
}

void PlotCanvas::PaintMarkAt(BgrColor fill, BgrColor outline, int radius, Extended x, Extended y)
{
    const int32_t px = XToPixel(x), py = YToPixel(y);
    const BgrColor savedBrush = BrushColor;
    BrushColor = fill;
    const bool painted = PaintMark(RasterOf(Surface()), px, py, radius, ToRgb(BrushColor), ToRgb(outline), PenMode);
    BrushColor = savedBrush;
    if (painted) Changed();
}

void PlotCanvas::PaintSegmentXY(BgrColor color, Extended x1, Extended y1, Extended x2, Extended y2)
{
    if (!HasSurface() || !HasScale()) return;
    PlotItem item;
    item.Kind = PlotItemKind::Segment;
    item.Color = color;
    item.X1 = x1;
    item.Y1 = y1;
    item.X2 = x2;
    item.Y2 = y2;
    Append(std::move(item));
    PaintSegment(color, x1, y1, x2, y2, Dp(2));
}

void PlotCanvas::PaintSegment(BgrColor color, Extended x1, Extended y1, Extended x2, Extended y2, int radius)
{
    PenColor = color;
    Extended c1, r1, c2, r2;
    if (!PixelOf({x1, y1}, c1, r1) || !PixelOf({x2, y2}, c2, r2)) return;
    MoveTo(c1, r1);
    LineTo(c2, r2);
    PaintMarkAt(color, PenColor, radius, x2, y2);
}

void PlotCanvas::DrawPoints(const PointTable& f, BgrColor color, uint8_t radius, BgrColor labelColor, PointLabels labels)
{
    if (!HasSurface() || !HasScale() || f.isEmpty()) return;
    PlotItem item;
    item.Kind = PlotItemKind::Points;
    item.Color = color;
    item.LabelColour = labelColor;
    item.Radius = radius;
    item.Labels = labels;
    item.Pts = f;
    // The outline takes the pen's colour as it is now; later curves must not change it.
    item.Outline = PenColor;
    Append(std::move(item));
    PaintPoints(m_record.back());
}

void PlotCanvas::DrawStems(const QList<Extended>& values, qsizetype count, BgrColor color, bool amplitudes)
{
    if (!HasSurface() || !HasScale() || count < 1) return;
    PlotItem item;
    item.Kind = PlotItemKind::Stems;
    item.Color = color;
    item.Amplitudes = amplitudes;
    item.Values = values;
    item.Count = std::min(count, values.size());
    PaintStems(item);
    Append(std::move(item));
}

// ---- Export -------------------------------------------------------------------------------

bool PlotCanvas::SaveImage(const QString& fileName, ImageType type)
{
    if (!HasSurface()) return false;
    const QString target = GraphImageTarget(fileName, type);
    if (target.isEmpty()) return false;
    return SaveImageFile(Surface(), target, type);
}
