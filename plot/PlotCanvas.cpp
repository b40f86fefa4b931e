#include "plot/PlotCanvas.h"
#include "core/AppLocale.h"
#include "widgets/Controls.h"
#include "core/Modal.h"
#include "core/NumberText.h"
#include "io/TextFile.h"

#include <QBuffer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <array>
#include <clocale>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include <jpeglib.h>

// The canvas rules this class keeps, which differ from QPainter's own:
// - a line from A to B covers A but not B (move-to/line-to), so a polyline
//   draws every vertex once and a cursor line drawn twice leaves no trace;
// - pixels are rounded half to even;
// - the pen's not-xor mode turns each pixel into NOT(pixel XOR pen).
// Lines, text and point marks are therefore written straight into the 32-bit
// bitmap. Glyphs and marks are rendered by QPainter once into coverage
// templates and then copied, which keeps a 65,535-point table with labels fast.

namespace {

// Pixel coordinates are limited to this magnitude before any integer arithmetic,
// which keeps every product below 2^53 and far values harmlessly off the bitmap.
constexpr Extended PixelLimit = 1 << 24;
constexpr int32_t IntPixelLimit = 1 << 30;

void Msg(const QString& text) { Modal().Message(TMsgKind::Plain, text, TMsgButtons::Ok); }

QRgb ToRgb(TColor c)
{
    if ((c & 0xFF000000u) == 0xFF000000u) return ColorToQColor(c).rgb() | 0xFF000000u;
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

struct TRaster {
    uchar* Bits = nullptr;
    qsizetype Stride = 0;
    int W = 0;
    int H = 0;
    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(Bits + y * Stride); }
};

TRaster RasterOf(QImage& img) { return {img.bits(), img.bytesPerLine(), img.width(), img.height()}; }

inline void Plot(QRgb& px, QRgb c, TPenMode mode)
{
    if (mode == TPenMode::NotXor)
        px = (~(px ^ c) & 0x00FFFFFFu) | 0xFF000000u;
    else
        px = c;
}

// The origin rule: the axis of the other coordinate goes through 0 when the range spans it,
// otherwise along the range end nearest to 0.
Extended OriginOf(Extended lo, Extended hi)
{
    if (lo < 0 && 0 < hi) return 0;
    if (lo >= 0) return lo;
    if (hi <= 0) return hi;
    return 0;   // a range with a NAN end
}

int32_t ClampPixel(Extended v)
{
    if (std::isnan(v)) return -IntPixelLimit;
    if (v < -IntPixelLimit) return -IntPixelLimit;
    if (v > IntPixelLimit) return IntPixelLimit;
    return int32_t(v);
}

// Cuts the segment to the square |x|, |y| <= PixelLimit (Liang-Barsky); false when it misses it.
bool ClipToLimit(Extended& x0, Extended& y0, Extended& x1, Extended& y1)
{
    const Extended dx = x1 - x0, dy = y1 - y0;
    Extended t0 = 0, t1 = 1;
    const Extended p[4] = {-dx, dx, -dy, dy};
    const Extended q[4] = {x0 + PixelLimit, PixelLimit - x0, y0 + PixelLimit, PixelLimit - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const Extended r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    const Extended nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    const Extended nx1 = x0 + t1 * dx, ny1 = y0 + t1 * dy;
    x0 = std::rint(nx0);
    y0 = std::rint(ny0);
    x1 = std::rint(nx1);
    y1 = std::rint(ny1);
    return true;
}

// A line from (x0, y0) up to, not including, (x1, y1); the ends are finite whole pixels.
// Only the steps that can fall on the bitmap are walked, so far ends cost nothing.
void RasterLine(const TRaster& r, Extended fx0, Extended fy0, Extended fx1, Extended fy1, QRgb c, TPenMode mode)
{
    if (std::fabs(fx0) > PixelLimit || std::fabs(fy0) > PixelLimit || std::fabs(fx1) > PixelLimit
        || std::fabs(fy1) > PixelLimit) {
        // A cut end lies far off the bitmap, so whether it is left out changes nothing visible.
        if (!ClipToLimit(fx0, fy0, fx1, fy1)) return;
    }
    const int64_t x0 = int64_t(fx0), y0 = int64_t(fy0), x1 = int64_t(fx1), y1 = int64_t(fy1);
    const int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int64_t n = xMajor ? adx : ady;   // pixels drawn: the end one is left out
    if (n == 0) return;
    const int64_t major0 = xMajor ? x0 : y0;
    const int64_t smaj = xMajor ? sx : sy;
    const int64_t limit = xMajor ? r.W : r.H;
    // Steps i in [lo, hi] keep the major coordinate on the bitmap.
    int64_t lo, hi;
    if (smaj > 0) {
        lo = std::max<int64_t>(0, -major0);
        hi = std::min<int64_t>(n - 1, limit - 1 - major0);
    } else {
        lo = std::max<int64_t>(0, major0 - (limit - 1));
        hi = std::min<int64_t>(n - 1, major0);
    }
    const int64_t dmaj = xMajor ? adx : ady, dmin = xMajor ? ady : adx;
    for (int64_t i = lo; i <= hi; ++i) {
        // The minor coordinate: i * dmin / dmaj rounded, halves up.
        const int64_t m = (2 * i * dmin + dmaj) / (2 * dmaj);
        const int64_t x = xMajor ? x0 + sx * i : x0 + sx * m;
        const int64_t y = xMajor ? y0 + sy * m : y0 + sy * i;
        if (x < 0 || x >= r.W || y < 0 || y >= r.H) continue;
        Plot(r.Line(int(y))[x], c, mode);
    }
}

// ---- Label glyphs -------------------------------------------------------------------------

struct TGlyph {
    int Advance = 0;
    int Left = 0, Top = 0, W = 0, H = 0;   // ink box relative to the text cell's top-left
    std::vector<uint8_t> Cover;            // W x H coverage, 0..255
};

// The label font: the application's family at a fixed pixel size, so a picture does not
// depend on the screen's resolution. Each character is rendered once.
class TLabelFont {
public:
    static TLabelFont& Get()
    {
        static TLabelFont font;
        return font;
    }
    int Height = 0;
    int Ascent = 0;

    const TGlyph& Glyph(char32_t c)
    {
        if (c < 128) {
            if (!m_haveAscii[c]) {
                m_ascii[c] = Render(c);
                m_haveAscii[c] = true;
            }
            return m_ascii[c];
        }
        auto it = m_other.find(c);
        if (it == m_other.end()) it = m_other.emplace(c, Render(c)).first;
        return it->second;
    }

private:
    TLabelFont()
    {
        const QFontMetrics fm(Font());
        Height = fm.height();
        Ascent = fm.ascent();
    }
    static QFont Font()
    {
        QFont f = QGuiApplication::font();
        f.setPixelSize(11);
        return f;
    }
    TGlyph Render(char32_t c) const
    {
        TGlyph g;
        const QString s = QString::fromUcs4(&c, 1);
        const QFont font = Font();
        g.Advance = QFontMetrics(font).horizontalAdvance(s);
        const int pad = Height;   // room for ink outside the advance box
        QImage cell(g.Advance + 2 * pad, Height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        {
            QPainter p(&cell);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(pad, pad + Ascent, s);
        }
        int x0 = cell.width(), y0 = cell.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < cell.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
            for (int x = 0; x < cell.width(); ++x)
                if (qAlpha(line[x])) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        if (x1 < 0) return g;   // a blank
        g.Left = x0 - pad;
        g.Top = y0 - pad;
        g.W = x1 - x0 + 1;
        g.H = y1 - y0 + 1;
        g.Cover.resize(size_t(g.W) * size_t(g.H));
        for (int y = 0; y < g.H; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y0 + y));
            for (int x = 0; x < g.W; ++x) g.Cover[size_t(y) * g.W + x] = uint8_t(qAlpha(line[x0 + x]));
        }
        return g;
    }

    std::array<TGlyph, 128> m_ascii;
    std::array<bool, 128> m_haveAscii{};
    std::unordered_map<char32_t, TGlyph> m_other;
};

template <typename F> void ForEachCodePoint(QStringView s, F f)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), s[i + 1].unicode());
            ++i;
        }
        f(c);
    }
}

inline QRgb BlendPixel(QRgb d, QRgb s, uint a)
{
    if (a == 255) return s | 0xFF000000u;
    const uint b = 255 - a;
    const uint r = (qRed(s) * a + qRed(d) * b + 127) / 255;
    const uint g = (qGreen(s) * a + qGreen(d) * b + 127) / 255;
    const uint bl = (qBlue(s) * a + qBlue(d) * b + 127) / 255;
    return qRgb(int(r), int(g), int(bl));
}

void BlendGlyph(const TRaster& r, int x0, int y0, const TGlyph& g, QRgb c)
{
    for (int gy = 0; gy < g.H; ++gy) {
        const int y = y0 + g.Top + gy;
        if (y < 0 || y >= r.H) continue;
        QRgb* line = r.Line(y);
        const uint8_t* cov = g.Cover.data() + size_t(gy) * g.W;
        for (int gx = 0; gx < g.W; ++gx) {
            const uint a = cov[gx];
            if (!a) continue;
            const int x = x0 + g.Left + gx;
            if (x < 0 || x >= r.W) continue;
            line[x] = BlendPixel(line[x], c, a);
        }
    }
}

// ---- Point marks --------------------------------------------------------------------------

// A filled circle of radius r as QPainter draws it without antialiasing: the outline pixels
// take the pen, the inner ones the brush. Offsets are relative to the centre pixel.
struct TMark {
    std::vector<QPoint> Outline;
    std::vector<QPoint> Fill;
};

const TMark& MarkOf(int radius)
{
    static std::array<std::unique_ptr<TMark>, 256> marks;
    std::unique_ptr<TMark>& m = marks[size_t(radius)];
    if (m) return *m;
    m = std::make_unique<TMark>();
    const int side = 2 * radius + 3, c = radius + 1;
    QImage t(side, side, QImage::Format_ARGB32_Premultiplied);
    t.fill(Qt::transparent);
    {
        QPainter p(&t);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QPoint(c, c), radius, radius);
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb px = t.pixel(x, y);
            if (!qAlpha(px)) continue;
            (qRed(px) > qBlue(px) ? m->Outline : m->Fill).push_back(QPoint(x - c, y - c));
        }
    return *m;
}

// ---- JPEG ---------------------------------------------------------------------------------

struct TJpegError {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Text[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr ci)
{
    TJpegError* e = reinterpret_cast<TJpegError*>(ci->err);
    (*ci->err->format_message)(ci, e->Text);
    std::longjmp(e->Jump, 1);
}

// Kept free of anything with a destructor: libjpeg reports errors by longjmp.
bool EncodeJpegRaw(const uchar* bits, int w, int h, qsizetype stride, unsigned char** out, unsigned long* size,
                   char* error)
{
    jpeg_compress_struct ci;
    TJpegError err;
    ci.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = JpegErrorExit;
    err.Text[0] = 0;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&ci);
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", err.Text);
        return false;
    }
    jpeg_create_compress(&ci);
    jpeg_mem_dest(&ci, out, size);
    ci.image_width = JDIMENSION(w);
    ci.image_height = JDIMENSION(h);
    ci.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    ci.in_color_space = JCS_EXT_BGRX;   // a 32-bit RGB pixel as bytes in memory
#else
    ci.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&ci);   // sequential (baseline), YCbCr, standard Huffman tables
    jpeg_set_quality(&ci, 90, TRUE);
    jpeg_start_compress(&ci, TRUE);
    while (ci.next_scanline < ci.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bits + qsizetype(ci.next_scanline) * stride);
        jpeg_write_scanlines(&ci, &row, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    return true;
}

} // namespace

bool EncodeJpeg(const QImage& image, QByteArray& out, QString& error)
{
    if (image.isNull()) {
        error = QStringLiteral("пустое изображение");
        return false;
    }
    const QImage src = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    char text[JMSG_LENGTH_MAX] = {};
    const bool ok = EncodeJpegRaw(src.constBits(), src.width(), src.height(), src.bytesPerLine(), &buf, &size, text);
    if (ok) out = QByteArray(reinterpret_cast<const char*>(buf), qsizetype(size));
    else error = QString::fromLocal8Bit(text);
    std::free(buf);
    return ok;
}

QString GraphImageTarget(const QString& fileName, QChar kind)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString folder = fileName.left(slash + 1);
    const QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (stem.isEmpty()) return {};
    switch (kind.toUpper().unicode()) {
    case 'B': return folder + stem + QStringLiteral(".bmp");
    case 'J': return folder + stem + QStringLiteral(".jpg");
    default: return {};
    }
}

QString FormatGridValue(const QString& format, Extended v)
{
    // Only one conversion of a real ([flags][width][.precision] f, e or g) is passed to the C
    // library, rebuilt by us: the format text itself never reaches printf.
    QString out;
    bool used = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        QByteArray conv("%");
        while (j < n && QStringLiteral("-+ #0").contains(format[j])) conv += char(format[j++].unicode());
        int width = 0, prec = -1;
        while (j < n && format[j].isDigit() && width < 100) width = width * 10 + format[j++].digitValue();
        if (j < n && format[j] == QLatin1Char('.')) {
            prec = 0;
            ++j;
            while (j < n && format[j].isDigit() && prec < 100) prec = prec * 10 + format[j++].digitValue();
        }
        if (used || j >= n || !QStringLiteral("fFeEgG").contains(format[j]) || width > 99 || prec > 99) {
            out += ch;   // not a conversion we format: kept as text
            continue;
        }
        if (width > 0) conv += QByteArray::number(width);
        if (prec >= 0) conv += '.' + QByteArray::number(prec);
        conv += 'L';
        conv += char(format[j].unicode());
        const int len = std::snprintf(nullptr, 0, conv.constData(), v);
        QByteArray buf(len > 0 ? len + 1 : 1, '\0');
        if (len > 0) std::snprintf(buf.data(), size_t(buf.size()), conv.constData(), v);
        QString num = QString::fromLatin1(buf.constData());
        const char* point = std::localeconv()->decimal_point;
        const QString cPoint = QString::fromLatin1(point && *point ? point : ".");
        num.replace(cPoint, QString(DecimalSeparator()));
        out += num;
        used = true;
        i = j;
    }
    return out;
}

// ---- The image control --------------------------------------------------------------------

TGraphImage::TGraphImage(TGraphXY* graph, QWidget* parent) : QWidget(parent), m_graph(graph)
{
    setMouseTracking(true);   // moves without a button are forwarded too
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraphImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!Bitmap.isNull()) p.drawImage(e->rect().topLeft(), Bitmap, e->rect());
}

namespace {
int Column(const QMouseEvent* e) { return qFloor(e->position().x()); }
int Row(const QMouseEvent* e) { return qFloor(e->position().y()); }
} // namespace

void TGraphImage::mousePressEvent(QMouseEvent* e)
{
    m_graph->ImageMouseDown(this, e->button(), {e->modifiers(), e->buttons()}, Column(e), Row(e));
}

void TGraphImage::mouseMoveEvent(QMouseEvent* e)
{
    m_graph->ImageMouseMove(this, {e->modifiers(), e->buttons()}, Column(e), Row(e));
}

void TGraphImage::mouseReleaseEvent(QMouseEvent* e)
{
    m_graph->ImageMouseUp(this, e->button(), {e->modifiers(), e->buttons()}, Column(e), Row(e));
}

// ---- Construction -------------------------------------------------------------------------

TGraphXY::TGraphXY(QWidget* panel) : Panel(panel)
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

TGraphXY::~TGraphXY() { DestroyControls(); }

void TGraphXY::CreateControls(QWidget* panel)
{
    const int pw = panel->width(), ph = panel->height();

    Bevel = new QFrame(panel);
    Bevel->setObjectName(QStringLiteral("BevelWImgXY"));
    Bevel->setAccessibleName(QStringLiteral("Рамка графика"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(6, 30, pw - 12, ph - 36);
    Bevel->show();

    Image = new TGraphImage(this, panel);
    Image->setObjectName(QStringLiteral("WImgXY"));
    Image->setGeometry(10, 34, pw - 20, ph - 44);
    Image->show();

    ColorLamp = new TStaticText(panel);
    ColorLamp->setObjectName(QStringLiteral("StTxtWImgXY"));
    ColorLamp->setAccessibleName(QStringLiteral("Цвет последнего графика"));
    ColorLamp->setGeometry(6, 7, 12, 12);
    ColorLamp->setText(QString());
    ColorLamp->show();

    TitleLabel = new QLabel(panel);
    TitleLabel->setObjectName(QStringLiteral("LabelWImgXY"));
    TitleLabel->setTextFormat(Qt::PlainText);
    TitleLabel->move(22, 6);
    ShowLabel(QStringLiteral("Панель GraphXYv1 для отображения табличных функций"));
    TitleLabel->show();
    Image->setAccessibleName(TitleLabel->text());
}

void TGraphXY::DestroyControls()
{
    delete ColorLamp.data();
    delete TitleLabel.data();
    delete Bevel.data();
    delete Image.data();
    if (Panel) Panel->update();
}

// ---- Surface ------------------------------------------------------------------------------

bool TGraphXY::HasSurface() const { return !Image.isNull(); }

QImage& TGraphXY::Surface()
{
    QImage& b = Image->Bitmap;
    if (b.isNull()) b = QImage(std::max(1, Image->width()), std::max(1, Image->height()), QImage::Format_RGB32);
    return b;
}

int TGraphXY::Width() const { return HasSurface() ? Image->Bitmap.width() : 0; }
int TGraphXY::Height() const { return HasSurface() ? Image->Bitmap.height() : 0; }
QImage TGraphXY::Picture() const { return HasSurface() ? Image->Bitmap : QImage(); }

void TGraphXY::Changed()
{
    if (Image) Image->update();
}

// ---- Mapping ------------------------------------------------------------------------------

int32_t TGraphXY::XToPixel(Extended x) const
{
    if (!(ScaleX > 0)) return 0;
    return ClampPixel(std::rint((x - ViewXMin) * ScaleX));
}

int32_t TGraphXY::YToPixel(Extended y) const
{
    if (!(ScaleY > 0)) return 0;
    return ClampPixel(Extended(Height()) - std::rint((y - ViewYMin) * ScaleY) - 1);
}

bool TGraphXY::PixelOf(const TGraphPoint& p, Extended& column, Extended& row) const
{
    column = std::rint((p.X - ViewXMin) * ScaleX);
    row = Extended(Height()) - std::rint((p.Y - ViewYMin) * ScaleY) - 1;
    return std::isfinite(column) && std::isfinite(row);
}

void TGraphXY::CalcScaleX()
{
    if (XMin >= XMax) {
        Msg(QStringLiteral("TGraphXY : Функция с неправильным диапазоном по X"));
    } else {
        ViewXMin = XMin;
        ViewXMax = XMax;
        RangeX = std::fabs(ViewXMax - ViewXMin);
        OriginX = OriginOf(ViewXMin, ViewXMax);
        AxisCrossX = OriginX;
    }
    if (RangeX > 0) {
        ScaleX = (Width() - 1) / RangeX;
    } else {
        ScaleX = 0;
        Msg(QStringLiteral("GraphXY : Не могу вычислить масштаб для оси X"));
    }
}

void TGraphXY::CalcScaleY()
{
    if (YMin != YMax) {
        ViewYMin = YMin;
        ViewYMax = YMax;
        RangeY = std::fabs(ViewYMax - ViewYMin);
        ScaleY = (Height() - 1) / RangeY;
        OriginY = OriginOf(ViewYMin, ViewYMax);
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

void TGraphXY::CalcScales()
{
    CalcScaleX();
    CalcScaleY();
}

void TGraphXY::SetRanges(Extended xMin, Extended xMax, Extended yMin, Extended yMax)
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
    DrawEmptyPlot();
}

void TGraphXY::FitRanges(const TGraphArr& f)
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
        DrawEmptyPlot();
    } else {
        Msg(QStringLiteral("TGraphXY : Функция с нулевым размером диапазона X"));
    }
}

// ---- Drawing ------------------------------------------------------------------------------

void TGraphXY::LineTo(Extended column, Extended row)
{
    QImage& img = Surface();
    RasterLine(RasterOf(img), m_penX, m_penY, column, row, ToRgb(PenColor), PenMode);
    m_penX = column;
    m_penY = row;
}

void TGraphXY::DrawFunction(const TGraphArr& f, TColor color)
{
    if (!HasSurface()) return;
    if (f.isEmpty()) {
        Msg(QStringLiteral("TGraphXY : Массив функции не задан"));
        return;
    }
    if (!HasScale()) FitRanges(f);
    if (HasScale()) DrawPolyline(f, color);
    else Msg(QStringLiteral("TGraphXY : По одной из осей нулевой масштаб"));
}

void TGraphXY::DrawPolyline(const TGraphArr& f, TColor color)
{
    if (!HasSurface()) return;
    HideCursor();
    if (f.isEmpty()) {
        Msg(QStringLiteral("TGraphXY : Массив функции не задан"));
        return;
    }
    LastFunction = f;
    if (!HasScale()) {
        Msg(QStringLiteral("TGraphXY : Неправильные масштабы по осям"));
        return;
    }
    if (f.size() < 2) {
        Msg(QStringLiteral("TGraphXY : Чило точек функции меньше двух"));
        return;
    }
    PenColor = color;
    const TRaster r = RasterOf(Surface());
    const QRgb c = ToRgb(PenColor);
    Extended px, py;
    bool ok = PixelOf(f[0], px, py);
    if (ok) {
        MoveTo(px, py);
        for (qsizetype i = 1; i < f.size(); ++i) {
            if (!PixelOf(f[i], px, py)) {
                ok = false;
                break;
            }
            RasterLine(r, m_penX, m_penY, px, py, c, PenMode);
            MoveTo(px, py);
        }
    }
    Changed();
    if (!ok) {
        Msg(QStringLiteral("TGraphXY : не могу прорисовать график"));
        return;
    }
    if (ColorLamp) ColorLamp->SetColor(color);
}

void TGraphXY::ClearGraph()
{
    if (!HasSurface()) return;
    XMin = XMax = YMin = YMax = 0;
    ViewXMin = ViewXMax = ViewYMin = ViewYMax = 0;
    RangeX = RangeY = 0;
    ScaleX = ScaleY = 0;
    FillBackground();
}

void TGraphXY::FillBackground()
{
    if (!HasSurface()) return;
    HideCursor();
    BrushColor = BackColor;
    Surface().fill(ToRgb(BrushColor));
    Changed();
}

void TGraphXY::DrawEmptyPlot()
{
    FillBackground();
    if (HasScale()) DrawGrid();
}

void TGraphXY::DrawGrid()
{
    DrawGridX();
    DrawGridY();
}

// Grid lines are anchored at the axis crossing and stepped by repeated addition. A range so
// narrow that the step no longer changes the position would never end the walk; the walk
// stops there, and never draws more lines than the grid has intervals.
void TGraphXY::DrawGridX()
{
    if (!HasSurface()) return;
    if (RangeX <= 0) {
        Msg(QStringLiteral("TGraphXY : Функция с нулевым диапазоном по X"));
        return;
    }
    const Extended step = RangeX / GridCountX;
    int guard = GridCountX + 1;
    for (Extended x = AxisCrossX - step; x > ViewXMin && guard-- > 0;) {
        DrawLineAtX(GridColor, FormatGridValue(FormatX, x), x);
        const Extended next = x - step;
        if (next == x) break;
        x = next;
    }
    guard = GridCountX + 1;
    for (Extended x = AxisCrossX + step; x < ViewXMax && guard-- > 0;) {
        DrawLineAtX(GridColor, FormatGridValue(FormatX, x), x);
        const Extended next = x + step;
        if (next == x) break;
        x = next;
    }
    DrawLineAtX(AxisColor, QStringView(), AxisCrossX);
}

void TGraphXY::DrawGridY()
{
    if (!HasSurface()) return;
    if (RangeY <= 0) {
        Msg(QStringLiteral("TGraphXY : Функция с нулевым диапазоном по Y"));
        return;
    }
    const Extended step = RangeY / GridCountY;
    int guard = GridCountY + 1;
    for (Extended y = AxisCrossY - step; y > ViewYMin && guard-- > 0;) {
        DrawLineAtY(GridColor, FormatGridValue(FormatY, y), y);
        const Extended next = y - step;
        if (next == y) break;
        y = next;
    }
    guard = GridCountY + 1;
    for (Extended y = AxisCrossY + step; y < ViewYMax && guard-- > 0;) {
        DrawLineAtY(GridColor, FormatGridValue(FormatY, y), y);
        const Extended next = y + step;
        if (next == y) break;
        y = next;
    }
    DrawLineAtY(AxisColor, QStringView(), AxisCrossY);
}

void TGraphXY::DrawLineAtX(TColor color, QStringView text, Extended x)
{
    if (!HasSurface()) return;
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

void TGraphXY::DrawLineAtY(TColor color, QStringView text, Extended y)
{
    if (!HasSurface()) return;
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

int TGraphXY::TextWidth(QStringView text) const
{
    TLabelFont& font = TLabelFont::Get();
    int w = 0;
    ForEachCodePoint(text, [&](char32_t c) { w += font.Glyph(c).Advance; });
    return w;
}

int TGraphXY::TextHeight() const { return TLabelFont::Get().Height; }

void TGraphXY::TextAtPixel(int column, int row, TColor color, QStringView text)
{
    if (text.isEmpty() || !HasSurface()) return;
    // Only a label that fits wholly to the right and above the bitmap's far edges is written.
    if (int64_t(column) + TextWidth(text) + 2 > Width() || int64_t(row) + TextHeight() + 2 > Height()) return;
    const TColor saved = FontColor;
    FontColor = color;
    const TRaster r = RasterOf(Surface());
    const QRgb c = ToRgb(FontColor);
    TLabelFont& font = TLabelFont::Get();
    int x = column + 2;
    const int y = row + 2;
    ForEachCodePoint(text, [&](char32_t ch) {
        const TGlyph& g = font.Glyph(ch);
        BlendGlyph(r, x, y, g, c);
        x += g.Advance;
    });
    FontColor = saved;
    Changed();
}

void TGraphXY::SetTitle(const QString& text)
{
    Title = text;
    ShowLabel(Title);
    if (Image) Image->setAccessibleName(Title);
}

void TGraphXY::SetBackColor(TColor color)
{
    BackColor = color;
    DrawEmptyPlot();
}

void TGraphXY::SetFormatX(const QString& format)
{
    FormatX = format;
    DrawEmptyPlot();
}

void TGraphXY::ShowLabel(const QString& text)
{
    if (!TitleLabel) return;
    TitleLabel->setText(text);
    TitleLabel->adjustSize();
}

// ---- Cursor and mouse ---------------------------------------------------------------------

void TGraphXY::SavePen()
{
    SavedPenMode = PenMode;
    SavedPenStyle = PenStyle;
    SavedPenColor = PenColor;
}

void TGraphXY::RestorePen()
{
    PenMode = SavedPenMode;
    PenStyle = SavedPenStyle;
    PenColor = SavedPenColor;
    XorPenActive = false;
}

void TGraphXY::SetCursorPen()
{
    if (!CursorEnabled) return;
    PenMode = TPenMode::NotXor;
    PenColor = CursorColor;
    PenStyle = TPenStyle::Solid;
    XorPenActive = true;
}

void TGraphXY::CursorLine()
{
    MoveTo(CursorX, 0);
    LineTo(CursorX, Height());
    Changed();
}

void TGraphXY::ShowCursor(int32_t column)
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

void TGraphXY::MoveCursor(int32_t column)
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

void TGraphXY::HideCursor()
{
    if (!CursorShown || !HasSurface()) return;
    SavePen();
    if (!XorPenActive) SetCursorPen();
    CursorLine();
    CursorShown = false;
    RestorePen();
    ShowLabel(Title);
}

void TGraphXY::SetCursorEnabled(bool on)
{
    if (on) {
        CursorEnabled = true;
    } else {
        HideCursor();
        CursorEnabled = false;
    }
}

void TGraphXY::ImageMouseDown(QObject* sender, Qt::MouseButton button, TShiftState shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface()) {
        ShowCursor(x);
        ButtonDown = true;
    }
    if (HasSurface() && OnMouseDown) OnMouseDown(sender, button, shift, x, y);
}

void TGraphXY::ImageMouseMove(QObject* sender, TShiftState shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface() && ButtonDown) MoveCursor(x);
    if (OnMouseMove) OnMouseMove(sender, shift, x, y);
}

void TGraphXY::ImageMouseUp(QObject* sender, Qt::MouseButton button, TShiftState shift, int x, int y)
{
    if (!EventsEnabled) return;
    if (CursorEnabled && HasSurface()) {
        RestorePen();
        ButtonDown = false;
        ShowCursorValue(x);
    }
    if (OnMouseUp) OnMouseUp(sender, button, shift, x, y);
}

qsizetype TGraphXY::PointIndexAtPixel(int32_t column, const TGraphArr& f) const
{
    const qsizetype n = f.size();
    const int wb = Width();
    if (column < 0 || n < 2 || wb <= 0) return -1;
    // The points are taken as spread evenly across the width; no X is compared.
    const Extended v = Extended(n) / Extended(wb) * Extended(column);
    return v >= Extended(n - 1) ? n - 1 : qsizetype(v);
}

void TGraphXY::ShowCursorValue(int32_t column)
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

// ---- Marks --------------------------------------------------------------------------------

void TGraphXY::SubscriptPointXY(TColor color, QStringView text, Extended x, Extended y)
{
    if (!HasSurface()) return;
    if (!HasScale()) {
        Msg(QStringLiteral("TGraphXY.SubscriptPointXY : Вначале следует установить масштаб"));
        return;
    }
    TextAtPixel(XToPixel(x), YToPixel(y), color, text);
}

void TGraphXY::PaintPointXY(TColor color, uint8_t radius, Extended x, Extended y)
{
    if (!HasSurface()) return;
    if (!HasScale()) {
        Msg(QStringLiteral("TGraphXY.PaintPointXY : Вначале следует установить масштаб"));
        return;
    }
    const int32_t px = XToPixel(x), py = YToPixel(y);
    const TRaster r = RasterOf(Surface());
    if (px + radius < 0 || py + radius < 0 || px - radius >= r.W || py - radius >= r.H) return;
    const TColor savedBrush = BrushColor;
    BrushColor = color;
    const QRgb fill = ToRgb(BrushColor), outline = ToRgb(PenColor);
    const TMark& m = MarkOf(radius);
    for (const QPoint& d : m.Fill) {
        const int64_t cx = int64_t(px) + d.x(), cy = int64_t(py) + d.y();
        if (cx >= 0 && cx < r.W && cy >= 0 && cy < r.H) r.Line(int(cy))[cx] = fill;
    }
    for (const QPoint& d : m.Outline) {
        const int64_t cx = int64_t(px) + d.x(), cy = int64_t(py) + d.y();
        if (cx >= 0 && cx < r.W && cy >= 0 && cy < r.H) Plot(r.Line(int(cy))[cx], outline, PenMode);
    }
    BrushColor = savedBrush;
    Changed();
}

void TGraphXY::PaintSegmentXY(TColor color, Extended x1, Extended y1, Extended x2, Extended y2)
{
    if (!HasSurface() || !HasScale()) return;
    PenColor = color;
    Extended c1, r1, c2, r2;
    if (!PixelOf({x1, y1}, c1, r1) || !PixelOf({x2, y2}, c2, r2)) return;
    MoveTo(c1, r1);
    LineTo(c2, r2);
    PaintPointXY(color, 2, x2, y2);
}

// ---- Export -------------------------------------------------------------------------------

bool TGraphXY::SaveImage(const QString& fileName, QChar kind)
{
    if (!HasSurface()) return false;
    const QString target = GraphImageTarget(fileName, kind);
    if (target.isEmpty()) return false;
    const QImage& img = Surface();
    QByteArray bytes;
    QString error;
    bool ok;
    if (kind.toUpper() == QLatin1Char('J')) {
        ok = EncodeJpeg(img, bytes, error);
    } else {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        ok = img.save(&buf, "BMP");
        if (!ok) error = QStringLiteral("BMP");
    }
    if (ok) ok = WriteFileBytes(target, bytes, error);
    if (!ok) Modal().Message(TMsgKind::Error, FileErrorText(target, error, true), TMsgButtons::Ok);
    return ok;
}
