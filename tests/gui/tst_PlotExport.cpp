// The plot canvas's picture as a file: the names written, the error box, the JPEG's format.
#include "core/AppLocale.h"
#include "io/TextFile.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <jpeglib.h>

// Saves plots to a temporary folder and reads the files back with independent readers: QImage for
// bitmaps, libjpeg for the JPEG's internal format, and an XML reader together with the SVG
// renderer for vectors. SaveImage is tested for the names it writes and for reporting failure,
// SavePicture for PNG and SVG output. Lossless formats are compared with the canvas pixel by
// pixel, while JPEG and SVG are checked by structure and by sampled colours. The two local readers
// fill plain structs, which the tests then compare with expected values.
class TestPlotExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUserLocale(QLocale::c()); }

    void saveImageNames_data();
    void saveImageNames();
    void saveImageFailureIsReported();
    void jpegFile();
    void pngHasViewSize();
    void svgHoldsOnePathPerFunction();
};

void TestPlotExport::saveImageNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind"); // an ImageType
    // The file expected in the folder, or empty when SaveImage has to refuse and return false.
    QTest::addColumn<QString>("written");
    QTest::newRow("result.jpg") << "result.jpg"
                                << int(ImageType::Jpeg)
                                << "result.jpg";
    QTest::newRow("no extension") << "result"
                                  << int(ImageType::Jpeg)
                                  << "result.jpg";
    // The requested type decides the extension, so a foreign one is replaced, not kept or added
    // to.
    QTest::newRow("other extension") << "result.png"
                                     << int(ImageType::Jpeg)
                                     << "result.jpg";
    // Only the part after the last dot is taken as the extension; the earlier dot belongs to the
    // name.
    QTest::newRow("dots in the name") << "graph.old.jpg"
                                      << int(ImageType::Jpeg)
                                      << "graph.old.jpg";
    // A dot in a folder's name must not be mistaken for the start of an extension, which would
    // turn dir.v1/name into dir.jpg.
    QTest::newRow("dots in the folder") << "dir.v1/name"
                                        << int(ImageType::Jpeg)
                                        << "dir.v1/name.jpg";
    QTest::newRow("extension only") << ".jpg"
                                    << int(ImageType::Jpeg)
                                    << "";
    QTest::newRow("bitmap") << "result.png"
                            << int(ImageType::Bmp)
                            << "result.bmp";
    // SVG is refused here although SavePicture accepts it, as the SVG test below shows.
    QTest::newRow("a type no bitmap is saved as") << "result.jpg"
                                  << int(ImageType::Svg)
                                  << "";
}

void TestPlotExport::saveImageNames()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, written);
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->DrawFunction(Line({{0, 0}, {1, 1}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    // The folder must exist beforehand, because saving into a missing one is an error.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.v1")));
    QCOMPARE(p.graph->SaveImage(dir.filePath(name), ImageType(kind)), !written.isEmpty());
    QStringList files;
    // Both folder levels are listed, so a file that landed under another name or in the wrong
    // folder makes the comparison fail.
    for (const QString& sub : {QString(), QStringLiteral("dir.v1/")})
        for (const QString& f : QDir(dir.filePath(sub)).entryList(QDir::Files)) files << sub + f;
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        const QImage back(dir.filePath(written));
        QCOMPARE(back.size(), QSize(W, H));
        // Only the BMP can be compared exactly, since JPEG changes pixel values. The file may load
        // in another pixel format, hence the conversion before comparing.
        if (ImageType(kind) == ImageType::Bmp)
            QVERIFY(back.convertToFormat(QImage::Format_RGB32) == p.graph->Picture());
    }
    QVERIFY(modal.Done());
}

void TestPlotExport::saveImageFailureIsReported()
{
    ScriptedModal modal;
    PlotUnderTest p;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/graph.jpg"));
    // The answer has to be lined up before SaveImage is called, because the error box opens inside
    // that call.
    modal.AnswerMessage(MessageAnswer::Ok);
    QVERIFY(!p.graph->SaveImage(target, ImageType::Jpeg));
    QCOMPARE(modal.Boxes.size(), 1);
    QCOMPARE(modal.Boxes[0].Kind, MessageKind::Error);
    // Only the beginning is compared, so the box may add further detail after the standard error
    // text.
    QVERIFY(modal.Boxes[0].Text.startsWith(FileErrorText(target, QString(), true)));
    QVERIFY(modal.Done());
}

namespace {

// What a reader finds in a JPEG file: size, components, coding process, luminance table.
struct JpegInfo {
    int Width = 0, Height = 0, Components = 0;
    // This default and the next are the opposite of what the test expects, so a field that was
    // never filled in cannot pass.
    bool Progressive = true;
    // Found by searching the raw bytes. That works across the compressed data too, because JPEG
    // puts a zero byte after each FF value there, so FF C0 cannot arise by chance in it.
    bool Baseline = false;
    QList<int> Luminance; // natural order
    QImage Pixels;
};

// Decodes a whole JPEG from memory with libjpeg and gathers what the test compares. The bytes must
// stay alive until decoding ends, since libjpeg reads from them in place. Returns false when no
// image header is found.
bool ReadJpeg(const QByteArray& bytes, JpegInfo& info)
{
    jpeg_decompress_struct ci;
    jpeg_error_mgr err;
    // The error handler must be in place before the decompressor is created, because creation
    // itself may already report an error.
    ci.err = jpeg_std_error(&err);
    jpeg_create_decompress(&ci);
    jpeg_mem_src(&ci, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&ci, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&ci);
        return false;
    }
    info.Width = int(ci.image_width);
    info.Height = int(ci.image_height);
    info.Components = ci.num_components;
    info.Progressive = ci.progressive_mode;
    // Reading the header also loads the quantisation tables that precede the first scan. Table 0
    // is the one compared as luminance, and it is copied now because destroying the decompressor
    // frees it.
    for (int i = 0; i < DCTSIZE2; ++i) info.Luminance << int(ci.quant_tbl_ptrs[0]->quantval[i]);
    // The output colour space can only be chosen between reading the header and starting
    // decompression. RGB matches the byte order of Format_RGB888.
    ci.out_color_space = JCS_RGB;
    jpeg_start_decompress(&ci);
    info.Pixels = QImage(info.Width, info.Height, QImage::Format_RGB888);
    while (ci.output_scanline < ci.output_height) {
        // Rows are fetched through scanLine because QImage pads each row to a multiple of four
        // bytes. jpeg_read_scanlines advances output_scanline, which is what ends the loop.
        JSAMPROW row = info.Pixels.scanLine(int(ci.output_scanline));
        jpeg_read_scanlines(&ci, &row, 1);
    }
    jpeg_finish_decompress(&ci);
    jpeg_destroy_decompress(&ci);
    // Baseline: a start-of-frame marker of kind 0 (FF C0) and no other frame kind.
    info.Baseline = bytes.contains(QByteArray("\xFF\xC0", 2)) && !bytes.contains(QByteArray("\xFF\xC1", 2))
                    && !bytes.contains(QByteArray("\xFF\xC2", 2));
    return true;
}

} // namespace

void TestPlotExport::jpegFile()
{
    ScriptedModal modal;
    PlotUnderTest p(1020, 744); // a 1000 x 700 bitmap
    PlotCanvas& g = *p.graph;
    g.SetBackColor(MakeColor(255, 0, 0)); // red, so swapped channels would show
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    // The name is given without an extension, so the file to open afterwards is plot.jpg.
    QVERIFY(g.SaveImage(dir.filePath(QStringLiteral("plot")), ImageType::Jpeg));
    QFile f(dir.filePath(QStringLiteral("plot.jpg")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    JpegInfo info;
    QVERIFY(ReadJpeg(f.readAll(), info));
    QCOMPARE(info.Width, 1000);
    QCOMPARE(info.Height, 700);
    QCOMPARE(info.Components, 3);
    QVERIFY(!info.Progressive);
    QVERIFY(info.Baseline);
    // The standard luminance table scaled for quality 90: (q * 20 + 50) / 100.
    static const int standard[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                     14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                     18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                     49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    QList<int> expected;
    // An entry of 16 gives (320 + 50) / 100 = 3 and the largest, 121, gives 24. The limits 1 and
    // 255 are those of an 8-bit table, which baseline JPEG requires.
    for (int q : standard) expected << std::clamp((q * 20 + 50) / 100, 1, 255);
    QCOMPARE(info.Luminance, expected);
    // A background pixel far from lines and labels comes back red.
    const QColor c = info.Pixels.pixelColor(990, 5);
    // The margins allow for compression loss. With red and blue swapped, the pixel would come back
    // blue and fail on the first condition.
    QVERIFY2(c.red() > 240 && c.green() < 15 && c.blue() < 15, qPrintable(c.name()));
    QVERIFY(modal.Done());
}

void TestPlotExport::pngHasViewSize()
{
    ScriptedModal modal;
    PlotUnderTest p(640, 400);
    p.graph->DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("plot.png"));
    QVERIFY(p.graph->SavePicture(target, ImageType::Png));
    const QImage back(target);
    QCOMPARE(back.size(), p.graph->Picture().size());
    // PNG is lossless, so beyond the size each pixel must match once both images have the same
    // format.
    QVERIFY(back.convertToFormat(QImage::Format_RGB32) == p.graph->Picture());
    QVERIFY(modal.Done());
}

namespace {

// The elements of an SVG file by name, with the stroke colour of each path.
struct SvgContent {
    QMap<QString, int> Count;
    // In document order, which is how the test can tell that the curves were written in the order
    // they were drawn.
    QStringList PathStrokes;
    QStringList Texts;
    QSize Size;
};

// Walks the XML once, counting elements and collecting strokes and texts. A path without a stroke
// of its own takes that of the group opened most recently, so a path is expected to come after the
// start of its own group.
bool ReadSvg(const QByteArray& bytes, SvgContent& out)
{
    QXmlStreamReader xml(bytes);
    QString stroke;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QString name = xml.name().toString();
        ++out.Count[name];
        const QXmlStreamAttributes at = xml.attributes();
        // The generator puts a group's stroke on the group and the shape inherits it.
        if (name == QLatin1String("g") && at.hasAttribute(QLatin1String("stroke")))
            stroke = at.value(QLatin1String("stroke")).toString();
        if (name == QLatin1String("path"))
            out.PathStrokes << (at.hasAttribute(QLatin1String("stroke")) ? at.value(QLatin1String("stroke")).toString()
                                                                         : stroke);
        if (name == QLatin1String("svg"))
            out.Size = QSize(int(at.value(QLatin1String("width")).toString().remove(QLatin1String("mm")).toDouble()),
                             int(at.value(QLatin1String("height")).toString().remove(QLatin1String("mm")).toDouble()));
        // This must stay the last step for an element, because readElementText moves the reader on
        // to the closing tag. Text inside child elements is joined in, and those children are not
        // counted separately.
        if (name == QLatin1String("text"))
            out.Texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // The loop also ends when the XML is broken or cut short, so only the error state tells a
    // complete file from a damaged one.
    return !xml.hasError();
}

} // namespace

void TestPlotExport::svgHoldsOnePathPerFunction()
{
    ScriptedModal modal;
    PlotUnderTest p(640, 400);
    PlotCanvas& g = *p.graph;
    // Two curves, a table with numbered marks, a segment and a label: only the curves are paths.
    PointTable a, b, table;
    for (int i = 0; i <= 100; ++i) a.append({Extended(i) / 10, std::sin(Extended(i) / 10)});
    for (int i = 0; i <= 100; ++i) b.append({Extended(i) / 10, std::cos(Extended(i) / 10)});
    for (int i = 0; i < 12; ++i) table.append({Extended(i) * 0.9L, std::sin(Extended(i) * 0.9L)});
    g.DrawFunction(a, MakeColor(0, 0, 255));
    // Drawn between the two curves on purpose: the marks must not become paths or disturb the
    // order blue, red.
    g.DrawPoints(table, MakeColor(255, 255, 255), 2, MakeColor(0, 64, 0), PointLabels::Number);
    g.DrawFunction(b, MakeColor(255, 0, 0));
    g.PaintSegmentXY(MakeColor(0, 128, 0), 5, 0, 5, 0.5L);
    g.SubscriptPointXY(MakeColor(128, 0, 0), u"label", 2, 0.5L);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY(g.SavePicture(target, ImageType::Svg));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(QSvgRenderer(bytes).isValid());
    SvgContent svg;
    QVERIFY(ReadSvg(bytes, svg));
    QCOMPARE(svg.PathStrokes, (QStringList{QStringLiteral("#0000ff"), QStringLiteral("#ff0000")}));
    // Twelve marks come from the table and one more from the other drawing calls. Both element
    // names are counted, because a round mark may be written as either.
    QCOMPARE(svg.Count.value(QStringLiteral("ellipse")) + svg.Count.value(QStringLiteral("circle")), 12 + 1);
    // The labels are the ones the bitmap shows, as text.
    QVERIFY(svg.Texts.contains(QStringLiteral("label")));
    QVERIFY2(svg.Texts.contains(QStringLiteral("4")), qPrintable(svg.Texts.join(QLatin1Char('|'))));
    // A label that was left out of the bitmap for lack of room must be missing from the SVG as
    // well, so the counts have to agree.
    QCOMPARE(svg.Texts.size(), int(g.DrawnLabels().size()));
    // Rendered at the view's size, the vectors land where the bitmap has its curves.
    QImage drawn(g.Picture().size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a background before the vectors are painted
    // on it.
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        QSvgRenderer(bytes).render(&painter);
    }
    // Searches the 3 x 3 pixels around the point, since vector rendering may land one pixel off.
    // An antialiased pixel such as (128, 128, 255) still counts as blue because 255 exceeds 128 +
    // 60, whereas white does not.
    auto bluishNear = [&](Extended x, Extended y) {
        const int column = g.XToPixel(x), row = g.YToPixel(y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb px = drawn.pixel(column + dx, row + dy);
                if (qBlue(px) > qRed(px) + 60 && qBlue(px) > qGreen(px) + 60) return true;
            }
        return false;
    };
    // The curve has a point every 0.1, so 5.05 falls between two of them and tests the connecting
    // line, while the other values fall on points.
    for (const Extended x : {0.5L, 2.5L, 5.05L, 9.5L}) QVERIFY(bluishNear(x, std::sin(x)));
    QVERIFY(modal.Done());
}

QTEST_MAIN(TestPlotExport)
#include "tst_PlotExport.moc"
