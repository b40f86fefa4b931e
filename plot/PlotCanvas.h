#pragma once
// PlotCanvas: one plot on a host panel. It owns a fixed-size bitmap, maps data to pixels,
// draws background, grid, axes, labels, polylines, point marks and stems, shows a read-out
// cursor while the mouse is held, and saves the bitmap as BMP or JPEG.
//
// Coordinates: lowercase x, y are data values; column and row are bitmap pixels, row 0 at
// the top. A graph is either without scale (ScaleX or ScaleY not positive) or scaled; the
// first thing drawn on a graph without scale fixes the ranges (the home view), everything
// later is laid over the picture in that scale until ClearGraph. Each drawing call is also
// kept in a record, from which the bitmap is rebuilt when the panel is resized, the screen's
// pixel ratio changes or the view is zoomed or panned; the bitmap stays what is shown and saved.
#include "model/Document.h"
#include "plot/GridLabelFormat.h"
#include "plot/ImageFile.h"
#include "plot/PlotRecord.h"
#include "plot/Raster.h"
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QPainter;
class QLabel;
class QRubberBand;
class PlotCanvas;
class StaticText;

// Keyboard modifiers and the mouse buttons held, as the mouse handlers receive them.
struct KeysAndButtons {
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
};

// Handlers the owner of a graph may set; the sender is the image control.
using PlotMouseHandler =
    std::function<void(QObject* sender, Qt::MouseButton button, KeysAndButtons shift, int x, int y)>;
using PlotMouseMoveHandler = std::function<void(QObject* sender, KeysAndButtons shift, int x, int y)>;

// The image control: shows the bitmap and hands the mouse to its graph.
class PlotImage final : public QWidget {
    Q_OBJECT
public:
    PlotImage(PlotCanvas* graph, QWidget* parent);
    QImage Bitmap; // the drawing surface; null until first used

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A drag that changes the view instead of reaching the graph's mouse handlers.
    enum class Drag : uint8_t { None, Pan, Zoom };
    QPoint PixelAt(const QPointF& p) const;
    PlotCanvas* m_graph;
    Drag m_drag = Drag::None;
    QPoint m_dragFrom; // bitmap pixels
    QPoint m_dragLast;
    QRubberBand* m_band = nullptr;
};

enum class LineStyle : uint8_t { Solid };

class PlotCanvas {
    Q_DECLARE_TR_FUNCTIONS(PlotCanvas)
public:
    explicit PlotCanvas(QWidget* panel);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    // Host panel and child controls (owned by the panel; absent when it was too small).
    QPointer<QWidget> Panel;
    QPointer<PlotImage> Image;
    QPointer<QFrame> Bevel;
    QPointer<StaticText> ColorLamp;
    QPointer<QLabel> TitleLabel;

    PlotMouseMoveHandler OnMouseMove;
    PlotMouseHandler OnMouseDown;
    PlotMouseHandler OnMouseUp;

    bool EventsEnabled = false;
    bool CursorEnabled = true;
    bool XorPenActive = false;
    bool ButtonDown = false;
    BgrColor CursorColor = MakeColor(255, 127, 0);
    RasterOp SavedPenMode = RasterOp::Copy;
    LineStyle SavedPenStyle = LineStyle::Solid;
    BgrColor SavedPenColor = 0;
    bool CursorShown = false;
    int32_t CursorX = 0;
    QString Title;
    BgrColor BackColor = ClWindow;
    uint16_t GridCountX = 10;
    uint16_t GridCountY = 10;
    // The home view's grid at round values too, as a zoomed view has it (the older plots keep
    // the range in equal parts there).
    bool RoundHomeGrid = false;
    // The Y values drawn are the common logarithms of the quantity shown: its grid stands at round
    // values of the quantity (1, 2, 5 × 10^k, or whole decades when the view spans many), each
    // labelled with the quantity itself.
    bool LogY = false;
    BgrColor GridColor = MakeColor(128, 128, 128);
    PointTable LastFunction; // an implicitly shared copy of the array last drawn
    Extended XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    Extended ViewXMin = 0, ViewXMax = 0, ViewYMin = 0, ViewYMax = 0;
    Extended RangeX = 0, RangeY = 0;
    Extended OriginX = 0, OriginY = 0;
    Extended ScaleX = 0, ScaleY = 0;
    Extended AxisCrossY = 0;
    Extended AxisCrossX = 0;
    BgrColor AxisColor = 0;
    QString FormatX = QStringLiteral("%-0.2f");
    QString FormatY = QStringLiteral("%-0.2f");

    // The canvas state the operations share (pen, brush, font colour).
    RasterOp PenMode = RasterOp::Copy;
    LineStyle PenStyle = LineStyle::Solid;
    BgrColor PenColor = 0;
    BgrColor BrushColor = MakeColor(255, 255, 255);
    BgrColor FontColor = 0;

    // The ranges of a view; the scale follows from the bitmap's size.
    struct ViewRanges {
        Extended XMin = 0, XMax = 0, YMin = 0, YMax = 0;
        Extended RangeX = 0, RangeY = 0;
        Extended OriginX = 0, OriginY = 0;
        Extended CrossX = 0, CrossY = 0;
        bool operator==(const ViewRanges&) const = default;
    };

    bool HasScale() const { return ScaleX > 0 && ScaleY > 0; }
    // Bitmap size; 0 without a surface.
    int Width() const;
    int Height() const;
    // The picture as drawn so far (a null image without a surface).
    QImage Picture() const;

    // Mapping, scales, ranges.
    int32_t XToPixel(Extended x) const;
    int32_t YToPixel(Extended y) const;
    void CalcScaleX();
    void CalcScaleY();
    void CalcScales();
    void SetRanges(Extended xMin, Extended xMax, Extended yMin, Extended yMax);
    void FitRanges(const PointTable& f);

    // Drawing.
    // A dash pattern (see PlotLegendEntry) tells curves apart where colour does not.
    void DrawFunction(const PointTable& f, BgrColor color, const QList<double>& dashes = {});
    void DrawPolyline(const PointTable& f, BgrColor color, const QList<double>& dashes = {});
    // The legend of the curves drawn, at the top right over them; drawn last, it is kept last.
    void DrawLegend(const QList<PlotLegendEntry>& entries);
    // The box the legend takes in bitmap pixels (empty without one).
    QRect LegendBox(const QList<PlotLegendEntry>& entries) const;
    void ClearGraph();
    void FillBackground();
    void DrawEmptyPlot();
    void DrawGrid();
    void DrawGridX();
    void DrawGridY();
    void DrawLineAtX(BgrColor color, QStringView text, Extended x);
    void DrawLineAtY(BgrColor color, QStringView text, Extended y);
    void TextAtPixel(int column, int row, BgrColor color, QStringView text);
    int TextWidth(QStringView text) const;
    int TextHeight() const;
    // Device pixels per logical pixel of the bitmap (2 on a 2x screen); the label font, marks,
    // ticks and label offsets are scaled by it, lines stay one device pixel wide.
    qreal Ratio() const;
    int Dp(int pixels) const;
    int LabelPixelSize() const;
    void SetTitle(const QString& text);
    void SetBackColor(BgrColor color);
    void SetFormatX(const QString& format);

    // Controls, cursor, mouse.
    void CreateControls(QWidget* panel);
    void DestroyControls();
    void ImageMouseDown(QObject* sender, Qt::MouseButton button, KeysAndButtons shift, int x, int y);
    void ImageMouseMove(QObject* sender, KeysAndButtons shift, int x, int y);
    void ImageMouseUp(QObject* sender, Qt::MouseButton button, KeysAndButtons shift, int x, int y);
    void ShowCursor(int32_t column);
    void MoveCursor(int32_t column);
    void HideCursor();
    void SetCursorEnabled(bool on);
    void SavePen();
    void RestorePen();
    void SetCursorPen();
    qsizetype PointIndexAtPixel(int32_t column, const PointTable& f) const;
    void ShowCursorValue(int32_t column);

    // Marks and export.
    void SubscriptPointXY(BgrColor color, QStringView text, Extended x, Extended y);
    void PaintPointXY(BgrColor color, uint8_t radius, Extended x, Extended y);
    void PaintSegmentXY(BgrColor color, Extended x1, Extended y1, Extended x2, Extended y2);
    // A mark at every point of f, labelled as labels says in labelColor.
    void DrawPoints(const PointTable& f, BgrColor color, uint8_t radius, BgrColor labelColor, PointLabels labels);
    // Stems from 0 to values[0 .. count), each numbered at its foot and, with amplitudes,
    // labelled with its value at its top.
    void DrawStems(const QList<Extended>& values, qsizetype count, BgrColor color, bool amplitudes);
    // Kind 'B' writes <base>.bmp, 'J' writes <base>.jpg (any case); true when a file was written.
    bool SaveImage(const QString& fileName, ImageType type);

    // The picture as a file of the given type, for a name as the export command builds it.
    bool SavePicture(const QString& target, ImageType type);
    // The picture drawn again from the record as vectors, in the current view: one path per
    // function, marks, stems, lines and the labels the bitmap shows.
    QByteArray SvgPicture() const;
    // The same vector picture on any painter (an SVG, a PDF page, a printer), in bitmap pixels
    // from (0, 0): the caller places, scales and clips it, and keeps its own painter state.
    void PaintVectors(QPainter& p) const;

    // The boxes of the labels on the picture, in bitmap pixels; a label whose box would overlap
    // one of them is left out.
    const std::vector<QRect>& LabelBoxes() const { return m_labelBoxes; }
    // The labels written on the picture: the top-left of the text, its colour and text.
    struct DrawnLabel {
        int Column = 0, Row = 0;
        BgrColor Color = 0;
        QString Text;
    };
    const std::vector<DrawnLabel>& DrawnLabels() const { return m_drawnLabels; }
    // The grid lines of one axis in the view shown, and the format of their labels.
    struct GridLines {
        std::vector<Extended> At;
        QString Format;
        std::vector<QString> Labels; // where given, each line's label instead of Format's
        QString LabelOf(size_t i) const;
    };
    GridLines GridOfX() const;
    GridLines GridOfY() const;
    // The radius a mark of `radius` (logical pixels) takes in a set of `visible` marks spread over the bitmap:
    // smaller, down to a single pixel, when they would cover one another and what lies under
    // them; in device pixels.
    int MarkRadius(uint8_t radius, qsizetype visible) const;

    // The record and repainting from it.
    const PlotRecord& Record() const { return m_record; }
    size_t RecordBytes() const;
    void Repaint();
    // Takes the image control's current size (in device pixels) and repaints in the same view.
    void FollowImageSize();
    // Off screen: a bitmap of a fixed size in device pixels, `ratio` of them a logical pixel (the
    // labels and marks grow with it), that no longer follows the image control.
    void FixSurface(QSize pixels, qreal ratio);
    // Draws another plot's picture again here at this size: its record, view, colours and formats.
    void CopyPicture(const PlotCanvas& from);

    // Views: the home view is the one the first drawing fixed.
    ViewRanges View() const;
    ViewRanges HomeView() const { return m_home; }
    bool IsHome() const { return !m_hasHome || View() == m_home; }
    void SetView(const ViewRanges& v);
    // A view of these ranges, with the axes placed by the origin rule; false when refused.
    bool ZoomTo(Extended xMin, Extended xMax, Extended yMin, Extended yMax);
    // Scales the view by factor (below 1 zooms in) keeping the data under the pixel in place.
    bool ZoomAt(Extended column, Extended row, Extended factor);
    // Moves the view so that what was under pixel `from` lies under pixel `to`.
    bool PanBy(Extended dColumns, Extended dRows);
    void Home();
    // The data ranges grow to take in these, the home view follows and the picture is repainted
    // from the record; false when the ranges held them already.
    bool ExtendRanges(Extended xMin, Extended xMax, Extended yMin, Extended yMax);
    // Every drawn item in view, with a 5 % margin on each side.
    bool ShowAll();
    // Data at a bitmap pixel in the current view.
    Extended XOfPixel(Extended column) const;
    Extended YOfPixel(Extended row) const;

private:
    struct QuietScope {
        explicit QuietScope(int& depth) : Depth(depth) { ++Depth; }
        ~QuietScope() { --Depth; }
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
        int& Depth;
    };
    static void Msg(const QString& text); // a plain message box
    bool HasSurface() const;
    QImage& Surface(); // the bitmap, created at the image control's size on first use
    void Changed();    // schedules a repaint of the image control
    bool PixelOf(const TablePoint& p, Extended& column, Extended& row) const;
    void LineTo(Extended column, Extended row);
    void MoveTo(Extended column, Extended row)
    {
        m_penX = column;
        m_penY = row;
    }
    void CursorLine();
    void ShowLabel(const QString& text);
    // Painting without recording or messages, shared by the drawing calls and the repaint.
    void PaintBackground();
    bool PaintPolyline(const PointTable& f, BgrColor color, const QList<double>& dashes = {});
    void PaintLegend(const QList<PlotLegendEntry>& entries);
    void PaintMarkAt(BgrColor fill, BgrColor outline, int radius, Extended x, Extended y); // radius in device pixels
    bool PaintLabelAt(BgrColor color, QStringView text, Extended x, Extended y);           // true when written
    // A segment ending in a mark of `radius` device pixels.
    void PaintSegment(BgrColor color, Extended x1, Extended y1, Extended x2, Extended y2, int radius);
    // The radius of the dots of a stem diagram, smaller when the visible stems crowd.
    int StemDotRadius(const PlotItem& item) const;
    void PaintPoints(const PlotItem& item);
    void PaintStems(const PlotItem& item);
    qsizetype IndexLabelStep(qsizetype count) const;
    bool PlaceLabel(int column, int row, QStringView text); // false when it would not fit or overlap
    void WriteLabel(int column, int row, BgrColor color, QStringView text);
    void PaintCurvesBefore(const PlotItem* item);
    void PaintItem(const PlotItem& item);
    void Append(PlotItem&& item);
    void ForgetRecord();
    void KeepHome();
    // The widest stem diagram drawn (0 without one): its numbered stems set the X grid's step.
    qsizetype StemCount() const;
    GridLines LogGridAlong(Extended lo, Extended hi, int count) const;
    // The grid of one axis; `numbered` > 0 puts the lines of a zoomed view on multiples of it.
    GridLines GridAlong(Extended lo, Extended hi, Extended range, Extended cross, int count, const QString& format,
                        qsizetype numbered) const;
    Extended m_penX = 0, m_penY = 0; // current pen position in pixels
    bool TakeLabelBox(const QRect& box);
    PlotRecord m_record;
    std::vector<uint8_t> m_taken; // one byte per bitmap pixel, set under a label's box
    std::vector<QRect> m_labelBoxes;
    std::vector<DrawnLabel> m_drawnLabels;
    int m_quiet = 0; // above 0 while painting on behalf of another call: nothing is recorded
    ViewRanges m_home;
    bool m_hasHome = false;
    bool m_fixedSize = false;
};

// A plot of a fixed size on a panel of its own that is never shown: an export at another size
// than the window's, a plot of the report.
class OffscreenPlot {
public:
    OffscreenPlot(QSize pixels, qreal ratio);
    ~OffscreenPlot();
    OffscreenPlot(const OffscreenPlot&) = delete;
    OffscreenPlot& operator=(const OffscreenPlot&) = delete;
    PlotCanvas& Canvas() { return *m_canvas; }

private:
    std::unique_ptr<QWidget> m_panel; // declared first: the canvas goes before its panel
    std::unique_ptr<PlotCanvas> m_canvas;
};

// A colour as a bitmap pixel, system colours included.
QRgb ToRgb(BgrColor c);

// The grid values between lo and hi (both left out) stepping from the axis crossing: first
// downwards, then upwards; at most count + 1 each way.
std::vector<Extended> GridPositions(Extended cross, Extended step, Extended lo, Extended hi, int count);

// The origin rule: the axis of the other coordinate goes through 0 when the range spans it,
// otherwise along the range end nearest to 0.
Extended AxisOriginOf(Extended lo, Extended hi);
