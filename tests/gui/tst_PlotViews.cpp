// The three graph views on panels of their own, driven as the main window drives them.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "model/Document.h"
#include "support/DocumentSetup.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "support/ScriptedModal.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include "widgets/CheckListModel.h"
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

// GraphView is a column type in saveGraphAsJpeg_data; test data columns are stored by meta-type,
// so the type must be declared to Qt before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(TablePoint)
Q_DECLARE_METATYPE(GraphView)

namespace {

// The drawing surface comes out 20 pixels narrower and 44 lower than its panel. initGraphs checks
// that relation, so the panel pair and the bitmap pair must be changed together.
constexpr int PanelW = 221, PanelH = 145; // 201 x 101 bitmaps
constexpr int W = 201, H = 101;
// Colour of a picture nothing has been drawn on; clearAllGraphs compares whole pictures against a
// fill of it.
const QRgb Back = qRgb(200, 200, 200);

// BgrColor keeps red in its lowest byte, the reverse of QRgb. For example 0x00123456 gives red
// 0x56, green 0x34, blue 0x12. qRgb sets alpha to 0xFF, so the result can be compared directly
// with QImage::pixel on an RGB32 picture.
QRgb Rgb(BgrColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The controls the main window hands to the views.
struct ViewsUnderTest {
    // The size can be overridden for smallPanelsStayInert, which needs panels too small to draw
    // on.
    explicit ViewsUnderTest(int pw = PanelW, int ph = PanelH)
    {
        // The panels must have their size before GraphViews is built over them, because the size
        // of the pictures follows from it.
        for (QWidget* p : {&panelF, &panelS, &panelB}) p->resize(pw, ph);
        // These two items play the part of the form's own: the views leave this box as they find
        // it, while funcScript is left empty here because the views fill it themselves. Index 1
        // turns the amplitude labels on.
        spectrScript.addItem(QStringLiteral("Не подписывать амплитуды спектра"));
        spectrScript.addItem(QStringLiteral("Подписать значения амплитуд"));
        graphs = std::make_unique<GraphViews>(doc, colorDialog, &panelF, &panelS, &panelB, Controls());
    }
    // Hands out plain pointers to members, so this object must stay in place for as long as the
    // views live. It is called again by initGraphControls, to build second views over the same
    // controls.
    GraphControls Controls()
    {
        GraphControls c;
        c.SeriesLamp = &lampAprox1;
        c.SeriesPlotLamp = &lampAprox2;
        c.TableLamp = &lampTabFun;
        c.HarmonicsLamp = &lampBasis;
        c.PointLabelsBox = &funcScript;
        c.StemLabelsBox = &spectrScript;
        return c;
    }
    Document doc;
    QWidget panelF, panelS, panelB;
    // Dialog state outlives a single opening: after a choice Color holds the chosen colour, after
    // a cancel the colour the dialog was opened on.
    ColorDialogState colorDialog;
    // Passed to each SaveGraphAsJpeg call, so the file type used last is carried over to the next
    // export.
    FileDialogState saveDialog;
    StaticText lampAprox1, lampAprox2, lampTabFun, lampBasis;
    QComboBox funcScript, spectrScript;
    // Not among the controls given to GraphViews; basisItemChanged connects the list to the views
    // itself.
    CheckListModel basisList{{QStringLiteral(" n")}};
    std::unique_ptr<GraphViews> graphs; // last: it goes before the panels it draws on
};

// Needs live views: the label belongs to them and is gone from the panel once they are destroyed.
QString TitleOf(const QWidget& panel) { return panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"))->text(); }

// Counts the pixels of r that satisfy pred. The rectangle is first clipped to the picture, so a
// text box reaching over the border is counted only as far as it is visible, and one wholly
// outside gives 0.
int CountPixels(const QImage& img, const QRect& r, const std::function<bool(QRgb)>& pred)
{
    int n = 0;
    const QRect c = r.intersected(img.rect());
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x) n += pred(img.pixel(x, y));
    return n;
}

// Finds blue text even where its edges are blended with the background. A pixel one quarter blue
// over the grey is about (150, 150, 214), a lead of 64, and still counts; the grey itself has a
// lead of 0.
bool Bluish(QRgb p) { return qBlue(p) - qRed(p) > 60 && qBlue(p) - qGreen(p) > 60; }

// The position of each type in this string is its filter index in the save tests: 0 for JPEG, 1
// for PNG, 2 for SVG.
const QString ExportFilter =
    QStringLiteral("Graphics files (*.jpg)|*.jpg|PNG files (*.png)|*.png|SVG files (*.svg)|*.svg");

bool Near(Extended a, double b) { return std::fabs(double(a) - b) < 1e-12; }

} // namespace

// Qt Test runs init and cleanup around each data row, not just each function, so every row starts
// with a new document, new panels and an empty script of dialog answers. Tests therefore share no
// state and may run in any order.
class TestShowGraph : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once for the whole run, so that results do not hang on the locale of the machine.
    void initTestCase() { SetUserLocale(QLocale::c()); }
    void init()
    {
        // The script of answers exists before the views do and, through cleanup, until after they
        // are gone, so a dialog opened at either end still meets it.
        m_modal = std::make_unique<ScriptedModal>();
        m_v = std::make_unique<ViewsUnderTest>();
    }
    void cleanup()
    {
        // The views go first; only then is the script judged, when nothing can open another
        // dialog.
        m_v.reset();
        QVERIFY2(m_modal->Done(), qPrintable(m_modal->Failures.join('\n')));
        m_modal.reset();
    }

    void initGraphs();
    void initGraphControls();
    // Qt Test pairs a slot with its rows by name: chooseColor_data fills the table for chooseColor
    // and is not run as a test of its own. Renaming one of the two without the other breaks the
    // pair.
    void chooseColor_data();
    void chooseColor();
    void plotTable_data();
    void plotTable();
    void labelModes();
    void curveAndTableOrder();
    void spectrumRanges_data();
    void spectrumRanges();
    void spectrumStems();
    void spectrumOfNewRunIsWhole_data();
    void spectrumOfNewRunIsWhole();
    void basisItemChanged();
    void plotBasis_data();
    void plotBasis();
    void saveGraphAsJpeg_data();
    void saveGraphAsJpeg();
    void saveOtherTypes_data();
    void saveOtherTypes();
    void clearAllGraphs();
    void smallPanelsStayInert();

private:
    std::unique_ptr<ScriptedModal> m_modal;
    // Declared after m_modal, so that it is also destroyed before it if cleanup did not get that
    // far.
    std::unique_ptr<ViewsUnderTest> m_v;
};

void TestShowGraph::initGraphs()
{
    QVERIFY(m_v->graphs->FunctionGraph() && m_v->graphs->SpectrumGraph() && m_v->graphs->BasisGraph());
    QCOMPARE(TitleOf(m_v->panelF), QStringLiteral("Графики табличной функции и ее аппроксимации"));
    QCOMPARE(TitleOf(m_v->panelS), QStringLiteral("Графики коэффициентов аппроксимации (спектр)"));
    QCOMPARE(TitleOf(m_v->panelB), QStringLiteral("График аппроксимирующего ряда с выбранным коэффициентами."));
    // The function and basis graphs follow the cursor; the spectrum graph does not, and its X
    // format is empty too.
    QVERIFY(m_v->graphs->FunctionGraph()->CursorEnabled);
    QVERIFY(!m_v->graphs->SpectrumGraph()->CursorEnabled);
    QVERIFY(m_v->graphs->BasisGraph()->CursorEnabled);
    QVERIFY(m_v->graphs->SpectrumGraph()->FormatX.isEmpty());
    QCOMPARE(m_v->graphs->FunctionGraph()->FormatX, QStringLiteral("%-0.2f"));
    for (PlotCanvas* g : {m_v->graphs->FunctionGraph(), m_v->graphs->SpectrumGraph(), m_v->graphs->BasisGraph()}) {
        QCOMPARE(g->Picture().size(), QSize(W, H));
        QCOMPARE(g->Picture().pixel(0, 0), Back);
    }
    // One drawing surface per panel; a second would lie over the first.
    QCOMPARE(m_v->panelF.findChildren<PlotImage*>().size(), 1);
    // The views take their surfaces with them; the panels stay.
    m_v->graphs.reset();
    // findChildren searches the whole tree below the panel, so an empty list means that labels and
    // surfaces are gone as well, not only the direct children.
    for (QWidget* panel : {&m_v->panelF, &m_v->panelS, &m_v->panelB})
        QVERIFY(panel->findChildren<QWidget*>().isEmpty());
}

void TestShowGraph::initGraphControls()
{
    // The starting colours. chooseColor_data expects these same three values for the colours a row
    // does not touch.
    QCOMPARE(m_v->doc.TableColor, MakeColor(255, 255, 255));
    QCOMPARE(m_v->doc.SeriesColor, MakeColor(0, 0, 255));
    QCOMPARE(m_v->doc.BasisColor, MakeColor(0, 128, 0));
    // The series colour is shown on two lamps, which have to agree; chooseColor checks both again
    // after a change.
    QCOMPARE(m_v->lampAprox1.Color(), m_v->doc.SeriesColor);
    QCOMPARE(m_v->lampAprox2.Color(), m_v->doc.SeriesColor);
    QCOMPARE(m_v->lampTabFun.Color(), m_v->doc.TableColor);
    QCOMPARE(m_v->lampBasis.Color(), m_v->doc.BasisColor);
    // The views have put four entries in the box, so this one gets index 4 and is then made the
    // current one. Both the extra entry and the selection must be gone after the views are
    // rebuilt.
    m_v->funcScript.addItem(QStringLiteral("left over"));
    m_v->funcScript.setCurrentIndex(4);
    // Views made again over the same controls fill the box anew.
    m_v->graphs.reset();
    // The old views have to be dropped before this line: make_unique builds the new object before
    // the assignment would release the old one, and two sets of views would stand on the same
    // panels for a moment.
    m_v->graphs = std::make_unique<GraphViews>(m_v->doc, m_v->colorDialog, &m_v->panelF, &m_v->panelS, &m_v->panelB,
                                               m_v->Controls());
    QStringList items;
    for (int i = 0; i < m_v->funcScript.count(); ++i) items << m_v->funcScript.itemText(i);
    QCOMPARE(items, (QStringList{QStringLiteral(" Точки без подписей"), QStringLiteral(" Точки с нумерацией"),
                                 QStringLiteral(" Точки с значением X"), QStringLiteral(" Точки с значением Y")}));
    QCOMPARE(m_v->funcScript.currentIndex(), 0);
    QCOMPARE(m_v->spectrScript.count(), 2); // the form's items stay
}

void TestShowGraph::chooseColor_data()
{
    QTest::addColumn<int>("code"); // -1: the basis lamp; else a GraphColour, or none of them
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<BgrColor>("tabFun");
    QTest::addColumn<BgrColor>("aprox");
    QTest::addColumn<BgrColor>("basis");
    const BgrColor white = MakeColor(255, 255, 255), blue = MakeColor(0, 0, 255), green = MakeColor(0, 128, 0);
    const BgrColor chosen = 0x00123456;
    QTest::newRow("table colour chosen") << 0 << true << chosen << blue << green;
    // Cancelling does not keep the old colour: the expected result is ClBtnFace, in the document
    // and on the lamp alike.
    QTest::newRow("table colour cancelled") << 0 << false << ClBtnFace << blue << green;
    QTest::newRow("series colour chosen") << 1 << true << white << chosen << green;
    QTest::newRow("series colour cancelled") << 1 << false << white << ClBtnFace << green;
    // The dialog opens for an unknown code too, and a colour is confirmed in it, yet none of the
    // three document colours may change.
    QTest::newRow("unknown code") << 7 << true << white << blue << green;
    QTest::newRow("basis colour chosen") << -1 << true << white << blue << chosen;
    QTest::newRow("basis colour cancelled") << -1 << false << white << blue << ClBtnFace;
}

void TestShowGraph::chooseColor()
{
    QFETCH(int, code);
    QFETCH(bool, confirm);
    QFETCH(BgrColor, tabFun);
    QFETCH(BgrColor, aprox);
    QFETCH(BgrColor, basis);
    // An empty optional stands for the cancelled dialog. The answer must be queued before the call
    // that opens the dialog.
    m_modal->AnswerColor(confirm ? std::optional<uint32_t>(0x00123456) : std::nullopt);
    if (code < 0)
        m_v->graphs->ChooseBasisColor();
    else
        m_v->graphs->ChooseGraphColor(GraphColour(code));
    QCOMPARE(m_v->doc.TableColor, tabFun);
    QCOMPARE(m_v->doc.SeriesColor, aprox);
    QCOMPARE(m_v->doc.BasisColor, basis);
    QCOMPARE(m_v->lampTabFun.Color(), tabFun);
    QCOMPARE(m_v->lampAprox1.Color(), aprox);
    QCOMPARE(m_v->lampAprox2.Color(), aprox);
    QCOMPARE(m_v->lampBasis.Color(), basis);
    // The dialog opened on the colour it was to replace, not on black.
    const BgrColor white = MakeColor(255, 255, 255), blue = MakeColor(0, 0, 255), green = MakeColor(0, 128, 0);
    // By code: -1 opens on green, 0 on white, and both 1 and the unknown 7 on blue, the series
    // colour.
    const BgrColor shown = code < 0 ? green : code == 0 ? white : blue;
    QCOMPARE(m_modal->ColorsShown, QList<uint32_t>{shown});
    // The dialog state keeps the colour that was offered when the user cancels, although the
    // document has gone to ClBtnFace by then.
    QCOMPARE(m_v->colorDialog.Color, confirm ? BgrColor(0x00123456) : shown);
    // A second opening starts from the colour now in use.
    m_modal->AnswerColor(std::nullopt);
    if (code < 0)
        m_v->graphs->ChooseBasisColor();
    else
        m_v->graphs->ChooseGraphColor(GraphColour(code));
    // The start colour is read from the document, not from the dialog's last state. With code 7
    // the state holds 0x00123456 after the first round, but the second opening must show blue
    // again; after a cancelled table colour it shows ClBtnFace.
    QCOMPARE(m_modal->ColorsShown.last(), code < 0 ? basis : code == 0 ? tabFun : aprox);
}

void TestShowGraph::plotTable_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<PointTable>("table");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("drawn");
    const PointTable three{{1, 1}, {2, 3}, {4, 2}};
    // Three points are the least that PlotTable draws; fewer are passed over without a message.
    QTest::newRow("two points draw nothing") << 1 << PointTable{{1, 1}, {2, 3}} << QStringList{} << false;
    QTest::newRow("three points") << 0 << three << QStringList{} << true;
    QTest::newRow("numbered") << 1 << three << QStringList{} << true;
    QTest::newRow("X values") << 2 << three << QStringList{} << true;
    QTest::newRow("Y values") << 3 << three << QStringList{} << true;
    // One box says why; not one more per point.
    QTest::newRow("all points on one X") << 1 << PointTable{{1, 1}, {1, 3}, {1, 2}, {1, 5}}
                                         << QStringList{QStringLiteral(
                                                "TGraphXY : Функция с нулевым размером диапазона X")}
                                         << false;
}

void TestShowGraph::plotTable()
{
    QFETCH(int, labels);
    QFETCH(PointTable, table);
    QFETCH(QStringList, boxes);
    QFETCH(bool, drawn);
    // PlotTable takes no label argument: it reads the kind of label from this box, so the index
    // must be set before the call.
    m_v->funcScript.setCurrentIndex(labels);
    // One Ok is queued for each expected box; the texts are compared below, so a missing, extra or
    // differently worded box fails the row.
    for (int i = 0; i < boxes.size(); ++i) m_modal->AnswerMessage(MessageAnswer::Ok);
    const QImage before = m_v->graphs->FunctionGraph()->Picture();
    m_v->graphs->PlotTable(table);
    QStringList texts;
    for (const RecordedBox& b : m_modal->Boxes) texts << b.Text;
    QCOMPARE(texts, boxes);
    QCOMPARE(m_v->graphs->FunctionGraph()->Picture() != before, drawn);
    // A refused table must leave the canvas without a scale as well as unchanged, or the next
    // function would be fitted to a range that was never drawn.
    QCOMPARE(m_v->graphs->FunctionGraph()->HasScale(), drawn);
    if (!drawn) return;
    // Scaled to the extremes without margin: the mark of (1, 1) sits in the bottom-left
    // corner, cut in half, and the one of (4, 2) on the right border.
    const QImage img = m_v->graphs->FunctionGraph()->Picture();
    QVERIFY(Near(m_v->graphs->FunctionGraph()->ViewXMin, 1) && Near(m_v->graphs->FunctionGraph()->ViewXMax, 4));
    QVERIFY(Near(m_v->graphs->FunctionGraph()->ViewYMin, 1) && Near(m_v->graphs->FunctionGraph()->ViewYMax, 3));
    // The Y axis of the picture points down, so the lowest value lies in row H - 1.
    QCOMPARE(img.pixel(0, H - 1), Rgb(m_v->doc.TableColor));
    // 2 is halfway between the extremes 1 and 3, which puts this mark near the middle row;
    // YToPixel gives the exact one.
    QCOMPARE(img.pixel(W - 1, m_v->graphs->FunctionGraph()->YToPixel(2)), Rgb(m_v->doc.TableColor));
    // The labels are the green part of the picture. The background and the white marks have equal
    // channels and fail the margin of 20, so with index 0, points without labels, the count must
    // be 0.
    const int greenPixels =
        CountPixels(img, img.rect(), [](QRgb p) { return qGreen(p) > qRed(p) + 20 && qGreen(p) > qBlue(p) + 20; });
    QCOMPARE(greenPixels > 0, labels > 0);
}

// The X values 1, 2, 4, 5 skip 3 and the Y values are all different from them, so numbers, X
// labels and Y labels cannot come out as the same texts.
void TestShowGraph::labelModes()
{
    // Each kind of label writes other texts beside the same points.
    const PointTable table{{1, 10}, {2, 30}, {4, 20}, {5, 25}};
    QList<QImage> pictures;
    for (PointLabels labels : {PointLabels::None, PointLabels::Number, PointLabels::X, PointLabels::Y}) {
        // Clearing first gives each round the same bare picture and a new scale, so that the
        // pictures can differ by their labels only.
        m_v->graphs->ClearFunctionGraph();
        PlotPoints(m_v->graphs->FunctionGraph(), table, MakeColor(255, 0, 0), labels);
        pictures << m_v->graphs->FunctionGraph()->Picture();
    }
    // Compares each of the six pairs once; the message names the two modes that came out alike.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            QVERIFY2(pictures[i] != pictures[j], qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
}

// Whichever is plotted first on an empty graph sets the scale, and what follows is drawn into it.
// Both orders are tried, because the curve reaches beyond the table on every side but the scale
// must not grow for it afterwards.
void TestShowGraph::curveAndTableOrder()
{
    const PointTable table{{1, 1}, {2, 3}, {4, 2}};
    const PointTable curve{{0, 0}, {3, 5}, {6, 1}};
    m_v->graphs->PlotTable(table);
    m_v->graphs->PlotAproxCurve(curve);
    // The table came first: X stays 1 to 4 although the curve runs from 0 to 6.
    QVERIFY(Near(m_v->graphs->FunctionGraph()->ViewXMin, 1) && Near(m_v->graphs->FunctionGraph()->ViewXMax, 4));
    // Compares addresses, not contents. Qt containers share their data until one of them is
    // written to, so equal pointers mean that the canvas kept the curve itself, neither copied nor
    // altered.
    QCOMPARE(m_v->graphs->FunctionGraph()->LastFunction.constData(), curve.constData());
    // Clearing drops the scale too; otherwise the curve below would still be drawn into the
    // table's range.
    m_v->graphs->ClearFunctionGraph();
    m_v->graphs->PlotAproxCurve(curve);
    m_v->graphs->PlotTable(table);
    // Now the curve came first, so X runs from 0 to 6 and Y up to 5, and the table lies inside.
    QVERIFY(Near(m_v->graphs->FunctionGraph()->ViewXMin, 0) && Near(m_v->graphs->FunctionGraph()->ViewXMax, 6));
    QVERIFY(Near(m_v->graphs->FunctionGraph()->ViewYMax, 5));
    // The text keeps the colour of the series although the table was plotted last.
    QCOMPARE(m_v->panelF.findChild<StaticText*>(QStringLiteral("StTxtWImgXY"))->Color(), m_v->doc.SeriesColor);
    // A curve of two points draws nothing.
    const QImage before = m_v->graphs->FunctionGraph()->Picture();
    m_v->graphs->PlotAproxCurve(PointTable{{0, 0}, {1, 1}});
    QVERIFY(m_v->graphs->FunctionGraph()->Picture() == before);
}

void TestShowGraph::spectrumRanges_data()
{
    // The expected range follows from the values. 3, -1, 0.5 span 4, and a tenth is added at both
    // ends: -1.4 to 3.4. With values of one sign the empty side first gets a tenth of the largest:
    // 2, 1 become -0.2 to 2, a span of 2.2, and with 0.22 at both ends -0.42 to 2.22. In the same
    // way -4 gives -4.44 to 0.84. X runs from -1 to the number of values.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("xMax");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("3, -1, 0.5") << QList<double>{3, -1, 0.5} << true << -1.4 << 3.4 << 3.0;
    QTest::newRow("2, 1") << QList<double>{2, 1} << true << -0.42 << 2.22 << 2.0;
    QTest::newRow("-4") << QList<double>{-4} << true << -4.44 << 0.84 << 1.0;
    QTest::newRow("zeros") << QList<double>{0, 0, 0} << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("empty") << QList<double>{} << false << 0.0 << 0.0 << 0.0;
    // No scale can hold an infinite value: nothing is drawn, and no box per stem.
    QTest::newRow("infinite value") << QList<double>{1, inf} << false << 0.0 << 0.0 << 0.0;
}

void TestShowGraph::spectrumRanges()
{
    QFETCH(QList<double>, values);
    QFETCH(bool, drawn);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, xMax);
    QList<Extended> a;
    for (double v : values) a << v;
    const QImage before = m_v->graphs->SpectrumGraph()->Picture();
    // The second argument is the index of the last coefficient, not their number; for the empty
    // list it is -1.
    m_v->graphs->PlotSpectrum(a, a.size() - 1, m_v->doc.SeriesColor);
    QCOMPARE(m_v->graphs->SpectrumGraph()->HasScale(), drawn);
    if (!drawn) {
        QCOMPARE(m_v->graphs->SpectrumGraph()->Picture().pixel(W / 2, H / 2), before.pixel(W / 2, H / 2));
        return;
    }
    QVERIFY2(Near(m_v->graphs->SpectrumGraph()->ViewYMin, yMin),
             qPrintable(QString::number(double(m_v->graphs->SpectrumGraph()->ViewYMin))));
    QVERIFY2(Near(m_v->graphs->SpectrumGraph()->ViewYMax, yMax),
             qPrintable(QString::number(double(m_v->graphs->SpectrumGraph()->ViewYMax))));
    QVERIFY(Near(m_v->graphs->SpectrumGraph()->ViewXMin, -1));
    QVERIFY(Near(m_v->graphs->SpectrumGraph()->ViewXMax, xMax));
}

// Looks at single pixels, whose places come from the canvas's own conversion. That works because
// the scale set by the first PlotSpectrum stays the same for the whole test.
void TestShowGraph::spectrumStems()
{
    const QList<Extended> a{3, -1, 0.5};
    const BgrColor blue = m_v->doc.SeriesColor;
    m_v->graphs->PlotSpectrum(a, 2, blue);
    const QImage plain = m_v->graphs->SpectrumGraph()->Picture();
    PlotCanvas& g = *m_v->graphs->SpectrumGraph();
    // The row of amplitude 0, where every stem begins.
    const int foot = g.YToPixel(0);
    for (int i = 0; i < 3; ++i) {
        // For the value -1 top lies below foot, since rows grow downwards; the loop takes the
        // smaller and the larger of the two so that stems in both directions are walked. Both end
        // rows are left out of it.
        const int x = g.XToPixel(i), top = g.YToPixel(a[i]);
        // The stem from the axis to the value, with its dot at the value.
        for (int y = std::min(foot, top) + 1; y < std::max(foot, top); ++y) QCOMPARE(plain.pixel(x, y), Rgb(blue));
        QCOMPARE(plain.pixel(x, top), Rgb(blue));
        // Two pixels to the side the stem is no longer there, so blue at this place proves the
        // dot.
        QCOMPARE(plain.pixel(x - 2, top), Rgb(blue));
        // The stem's number beside its foot.
        const QRect numberBox(x + 2, foot + 2, g.TextWidth(QString::number(i)), g.TextHeight());
        // The box begins two pixels right of the stem, and text may be drawn with blended edges,
        // so the test asks for some bluish pixels rather than an exact colour.
        QVERIFY(CountPixels(plain, numberBox, Bluish) > 0);
    }
    // Amplitude labels, drawn over the same scale.
    m_v->spectrScript.setCurrentIndex(1);
    m_v->graphs->PlotSpectrum(a, 2, blue);
    const QImage labelled = m_v->graphs->SpectrumGraph()->Picture();
    const int x0 = g.XToPixel(0), top0 = g.YToPixel(3);
    // The place of the label beside the top of the first stem. It is checked on the plain picture
    // first: 0 there means that neither stem nor dot reaches into the box, so the blue found
    // afterwards is the label's.
    const QRect valueBox(x0 + 2, top0 + 2, g.TextWidth(u"3"), g.TextHeight());
    QCOMPARE(CountPixels(plain, valueBox, Bluish), 0);
    QVERIFY(CountPixels(labelled, valueBox, Bluish) > 0);
    // A further spectrum that fits keeps the scale of the first.
    const Extended sy = g.ScaleY;
    // On its own this spectrum would need Y from -0.42 to 2.22 and X from -1 to 2, which lies
    // within the -1.4 to 3.4 and -1 to 3 already set.
    m_v->graphs->PlotSpectrum(QList<Extended>{1, 2}, 1, blue);
    QCOMPARE(double(g.ScaleY), double(sy));
    QVERIFY(Near(g.ViewXMax, 3));
}

// The second run may be longer, shorter, or shorter but taller. The X range must reach the longer
// of the two, while the Y range has to grow in all three rows.
void TestShowGraph::spectrumOfNewRunIsWhole_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("xMax");
    QTest::newRow("5 then 50") << 5 << 50 << 50.0;
    QTest::newRow("50 then 5") << 50 << 5 << 50.0;
    QTest::newRow("taller second") << 5 << 3 << 5.0;
}

void TestShowGraph::spectrumOfNewRunIsWhole()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, xMax);
    const BgrColor blue = m_v->doc.SeriesColor, red = MakeColor(255, 0, 0);
    // Positive values only: each stem's dot is wholly above the axis. The second run is taller.
    QList<Extended> a(first), b(second);
    // The first run repeats 1, 2, 3 and the second 2, 3, 4, 5. Even with just three values the
    // second run reaches 4 and so exceeds the scale of the first.
    for (int i = 0; i < first; ++i) a[i] = 1 + Extended(i % 3);
    for (int i = 0; i < second; ++i) b[i] = 2 + Extended(i % 4);
    m_v->graphs->PlotSpectrum(a, first - 1, blue);
    m_v->graphs->PlotSpectrum(b, second - 1, red);
    PlotCanvas& g = *m_v->graphs->SpectrumGraph();
    QVERIFY(Near(g.ViewXMin, -1));
    QVERIFY(Near(g.ViewXMax, xMax));
    // The widened range has to count as the home view, not as a view moved away from it.
    QVERIFY(g.IsHome());
    const QImage img = g.Picture();
    // The top of every stem of both runs is on the picture, in its run's colour.
    for (int i = 0; i < second; ++i) {
        // Checks contains() before reading the pixel, because a stem left outside the scale would
        // give a position off the picture.
        const int x = g.XToPixel(i), y = g.YToPixel(b[i]);
        QVERIFY2(img.rect().contains(x, y) && img.pixel(x, y) == Rgb(red), qPrintable(QString::number(i)));
    }
    // Where both runs have a stem they share a column and the red one is drawn later, so the first
    // run is checked only at the indices the second does not reach. If the second run is the
    // longer one, this loop has nothing to do.
    for (int i = second; i < first; ++i) QCOMPARE(img.pixel(g.XToPixel(i), g.YToPixel(a[i])), Rgb(blue));
    // Drawn again from the record, the picture is the same.
    g.Repaint();
    QVERIFY(g.Picture() == img);
}

void TestShowGraph::basisItemChanged()
{
    CheckListModel& list = m_v->basisList;
    // Five rows against the three coefficients given below, so that rows 3 and 4 have no
    // coefficient behind them.
    list.SetRows(5, [](int row, int) { return QString::number(row); });
    // Without a receiver object the connection is direct: BasisItemChanged has finished when
    // setData returns, and the checks can follow at once. The connection ends with the list, which
    // is destroyed after the views.
    QObject::connect(&list, &QAbstractItemModel::dataChanged, [this, &list](const QModelIndex& i, const QModelIndex&) {
        m_v->graphs->BasisItemChanged(&list, i.row());
    });
    auto tick = [&](int row, bool on) {
        list.setData(list.index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };

    // Without coefficients the list is not mirrored.
    tick(1, true);
    QVERIFY(m_v->doc.Ticked.isEmpty());
    QCOMPARE(list.IsChecked(1), true);
    // Takes the tick back before there are coefficients, so that list and document agree when the
    // mirroring starts.
    tick(1, false);

    // Three coefficients, so Ticked is expected to have exactly three entries from here on,
    // whatever the number of rows.
    GiveResult(m_v->doc, LeastSquaresSeriesOf({0, 0, 0}));
    tick(2, true);
    // Only rows that change after the result arrived are carried over; the earlier tick on row 1
    // has left no trace.
    QCOMPARE(m_v->doc.Ticked, (QList<bool>{false, false, true}));
    tick(0, true);
    tick(2, false);
    QCOMPARE(m_v->doc.Ticked, (QList<bool>{true, false, false}));
    // A row beyond the coefficients cannot be ticked.
    tick(4, true);
    // The tick is taken back in the list itself, so the user never sees a mark that the document
    // does not hold.
    QCOMPARE(list.IsChecked(4), false);
    QCOMPARE(m_v->doc.Ticked, (QList<bool>{true, false, false}));
}

void TestShowGraph::plotBasis_data()
{
    // The step is the distance from the first to the last table X divided by the 300 samples: (4 -
    // 1) / 300 = 0.01, and for the table in falling order (1 - 4) / 300 = -0.01.
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<double>>("tableX");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    QTest::newRow("no result yet") << -1 << QList<double>{1, 2, 3, 4} << false << 0.0 << 0.0;
    QTest::newRow("X from 1 to 4") << 1 << QList<double>{1, 2, 3, 4} << true << 1.0 << 0.01;
    // First and last in table order, not the extremes.
    QTest::newRow("table in falling order") << 1 << QList<double>{4, 2, 3, 1} << true << 4.0 << -0.01;
    // Two table points are enough here, because only the first and the last X are used for the
    // samples.
    QTest::newRow("Fourier result") << 2 << QList<double>{0, 3} << true << 0.0 << 0.01;
}

void TestShowGraph::plotBasis()
{
    QFETCH(int, family);
    QFETCH(QList<double>, tableX);
    QFETCH(bool, drawn);
    QFETCH(double, first);
    QFETCH(double, step);
    PointTable points;
    for (double x : tableX) points.append({x, x * x});
    m_v->doc.SetPoints(points);
    FittedSeries series = LeastSquaresSeriesOf({0, 1}, family == 2 ? Basis::Fourier : Basis::Power);
    // Overrides the family set by the helper, so that the row with -1 gives the document a series
    // that counts as no result.
    series.Family = SeriesFamily(family);
    GiveResult(m_v->doc, series);
    const QImage before = m_v->graphs->BasisGraph()->Picture();
    m_v->graphs->PlotBasis(false, 300, m_v->doc.Result.Family, m_v->doc.Result.Code);
    QCOMPARE(m_v->graphs->BasisGraph()->Picture() != before, drawn);
    // A reference to the canvas's own record of the function plotted last; it stays empty if
    // PlotBasis draws nothing.
    const PointTable& f = m_v->graphs->BasisGraph()->LastFunction;
    if (!drawn) {
        QVERIFY(f.isEmpty());
        return;
    }
    QCOMPARE(f.size(), 300);
    // Sample i lies at first + step * i. For X from 1 to 4 the last one, i = 299, is at 1 + 2.99 =
    // 3.99; for the falling table it is at 4 - 2.99 = 1.01.
    for (int i = 0; i < 300; ++i) QVERIFY2(Near(f[i].X, first + step * i), qPrintable(QString::number(i)));
    // The last sample lies one step short of the last table X.
    QVERIFY(Near(f.last().X, tableX.last() - step));
}

void TestShowGraph::saveGraphAsJpeg_data()
{
    QTest::addColumn<GraphView>("view");
    QTest::addColumn<QString>("chosen"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("exists");    // graph.jpg is there before
    QTest::addColumn<int>("answer");     // -1 no question; 0 No; 1 Yes
    // The name found on disk afterwards, which may differ from the typed one: graph.JPG is written
    // as graph.jpg. Empty if nothing is written.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("asked");
    const QString askJpg = QStringLiteral("ФАЙЛ: graph.jpg\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?");
    QTest::newRow("extension added") << GraphView::Function << "graph" << false << -1 << "graph.jpg"
                                     << "";
    QTest::newRow("upper-case extension kept") << GraphView::Spectrum << "graph.JPG" << false << -1 << "graph.jpg"
                                               << "";
    QTest::newRow("blanks trimmed") << GraphView::Basis << " \tgraph.jpg  " << false << -1 << "graph.jpg"
                                    << "";
    // An extension that is one of the offered types wins over the chosen filter; any other, like
    // bmp in the next row, is taken as part of the name and the filter's extension is added.
    QTest::newRow("PNG typed under the JPEG filter") << GraphView::Function << "graph.png" << false << -1 << "graph.png"
                                                     << "";
    QTest::newRow("other extension") << GraphView::Function << "graph.bmp" << false << -1 << "graph.bmp.jpg"
                                     << "";
    QTest::newRow("existing, No") << GraphView::Function << "graph.jpg" << true << 0 << "" << askJpg;
    QTest::newRow("existing, Yes") << GraphView::Function << "graph.jpg" << true << 1 << "graph.jpg" << askJpg;
    // The typed name differs from the existing file only in case, but since the extension is
    // written in lower case it would replace that file. The question must come, and it shows the
    // name as typed.
    QTest::newRow("existing under another case")
        << GraphView::Function << "graph.JPG" << true << 0 << ""
        << QStringLiteral("ФАЙЛ: graph.JPG\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?");
    QTest::newRow("cancelled") << GraphView::Function << "" << false << -1 << ""
                               << "";
}

void TestShowGraph::saveGraphAsJpeg()
{
    QFETCH(GraphView, view);
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QString, asked);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("graph.jpg"));
    // The inner scope closes the file, so its bytes are on disk before the export looks at it.
    if (exists) {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The dialog answers with a full path; blanks around it stay around it.
    QString path;
    if (!chosen.isEmpty()) {
        const QString core = chosen.trimmed();
        // The folder goes between the leading blanks and the name. For " \tgraph.jpg  " the name
        // starts at 2 and is 9 long, so left(2) and mid(11) return the blanks on either side.
        path = chosen.left(chosen.indexOf(core)) + dir.filePath(core) + chosen.mid(chosen.indexOf(core) + core.size());
    }
    m_modal->AnswerSave(chosen.isEmpty() ? std::nullopt : std::optional<QString>(path));
    if (!chosen.isEmpty()) m_modal->AnswerWindow([](QObject*) { return 1; }); // the picture's options as they start
    // An answer is queued only in the rows where the question is expected.
    if (answer >= 0) m_modal->AnswerMessage(answer ? MessageAnswer::Yes : MessageAnswer::No);
    m_v->graphs->SaveGraphAsJpeg(view, m_v->saveDialog);

    QCOMPARE(m_modal->FileDialogs.size(), 1);
    QCOMPARE(m_modal->FileDialogs[0].Title, QStringLiteral("СОХРАНИТЬ КАК ..."));
    QCOMPARE(m_modal->FileDialogs[0].Filter, ExportFilter);
    if (asked.isEmpty()) {
        QVERIFY(m_modal->Boxes.isEmpty());
    } else {
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(m_modal->Boxes[0].Buttons, MessageButtons::YesNo);
        QCOMPARE(m_modal->Boxes[0].Text, asked);
    }
    // The folder must hold exactly this: the new file, or the old one alone when the answer was
    // No, or nothing after a cancel. Comparing the whole list also catches files left behind under
    // another name.
    QStringList expected;
    if (!written.isEmpty())
        expected << written;
    else if (exists)
        expected << QStringLiteral("graph.jpg");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), expected);
    if (exists) {
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().startsWith("\xFF\xD8"), !written.isEmpty()); // a JPEG, or the old bytes
    }
}

void TestShowGraph::saveOtherTypes_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // The first bytes of the file, which show its real format; the extension alone would not prove
    // that the matching writer was used.
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("PNG, extension added") << 1 << "graph"
                                          << "graph.png" << QByteArray("\x89PNG");
    QTest::newRow("PNG, upper-case extension kept") << 1 << "graph.PNG"
                                                    << "graph.png" << QByteArray("\x89PNG");
    QTest::newRow("SVG, extension added") << 2 << "graph"
                                          << "graph.svg" << QByteArray("<?xml");
    // As with bmp, an extension that is not offered stays in the name and the filter decides the
    // type.
    QTest::newRow("SVG, another extension kept in the name") << 2 << "graph.tf1"
                                                             << "graph.tf1.svg" << QByteArray("<?xml");
    // The reverse case: the typed extension is an offered one, so a JPEG is written although the
    // filter says SVG.
    QTest::newRow("JPEG typed under the SVG filter") << 2 << "graph.jpg"
                                                     << "graph.jpg" << QByteArray("\xFF\xD8");
    QTest::newRow("SVG typed under the PNG filter") << 1 << "plot1.SVG"
                                                    << "plot1.svg" << QByteArray("<?xml");
    QTest::newRow(".jpeg is no type offered") << 1 << "plot1.jpeg"
                                              << "plot1.jpeg.png" << QByteArray("\x89PNG");
    QTest::newRow("JPEG") << 0 << "graph"
                          << "graph.jpg" << QByteArray("\xFF\xD8");
}

void TestShowGraph::saveOtherTypes()
{
    QFETCH(int, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, starts);
    // Gives the exported picture some content beyond the bare background.
    m_v->graphs->PlotTable(PointTable{{1, 1}, {2, 3}, {4, 2}});
    QTemporaryDir dir;
    m_modal->AnswerSave(dir.filePath(chosen), filter);
    m_modal->AnswerWindow([](QObject*) { return 1; });
    m_v->graphs->SaveGraphAsJpeg(GraphView::Function, m_v->saveDialog);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QFile f(dir.filePath(written));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith(starts));
    // The next export starts on the type written last.
    const QString ext = QFileInfo(written).suffix().toLower();
    // Derived from the file written, not from the filter chosen: plot1.SVG under filter 1 gives 2,
    // so the next dialog must open on SVG.
    const int used = ext == QLatin1String("png") ? 1 : ext == QLatin1String("svg") ? 2 : 0;
    // The second dialog is cancelled, since only the filter it opens with matters.
    m_modal->AnswerSave(std::nullopt);
    m_v->graphs->SaveGraphAsJpeg(GraphView::Function, m_v->saveDialog);
    QCOMPARE(m_modal->FileDialogs.size(), 2);
    // The index reaches the second dialog through saveDialog, which is the same object in both
    // calls.
    QCOMPARE(m_modal->FileDialogs[1].FilterIndex, used);
    QVERIFY(m_modal->Boxes.isEmpty());
}

void TestShowGraph::clearAllGraphs()
{
    m_v->graphs->PlotTable(PointTable{{1, 1}, {2, 3}, {4, 2}});
    m_v->graphs->PlotSpectrum(QList<Extended>{1, 2}, 1, m_v->doc.SeriesColor);
    // Used because it fills the third graph from points alone; PlotBasis would need a result in
    // the document first.
    m_v->graphs->PlotAllPoints(PointTable{{1, 1}, {2, 3}, {4, 2}});
    QVERIFY(m_v->graphs->FunctionGraph()->HasScale() && m_v->graphs->SpectrumGraph()->HasScale()
            && m_v->graphs->BasisGraph()->HasScale());
    m_v->graphs->ClearAllGraphs();
    // QImage compares formats as well as pixels, so the expected picture must be RGB32 like the
    // canvas's own.
    QImage bare(W, H, QImage::Format_RGB32);
    bare.fill(Back);
    for (PlotCanvas* g : {m_v->graphs->FunctionGraph(), m_v->graphs->SpectrumGraph(), m_v->graphs->BasisGraph()}) {
        QVERIFY(!g->HasScale());
        QVERIFY(g->Picture() == bare);
    }
}

void TestShowGraph::smallPanelsStayInert()
{
    // Panels without their real size yet: the views exist but draw and ask nothing.
    m_v.reset();
    // init has already built views of the usual size; they are dropped above and replaced by views
    // on panels too small for a picture.
    m_v = std::make_unique<ViewsUnderTest>(60, 60);
    QVERIFY(m_v->graphs->FunctionGraph() && m_v->graphs->SpectrumGraph() && m_v->graphs->BasisGraph());
    QVERIFY(m_v->graphs->FunctionGraph()->Picture().isNull());
    const PointTable table{{1, 1}, {2, 3}, {4, 2}};
    // None of the calls down to ClearAllGraphs has a result to check: they must simply return
    // without touching the null picture and, as the last line verifies, without opening a message
    // box.
    m_v->graphs->PlotTable(table);
    m_v->graphs->PlotAproxCurve(table);
    m_v->graphs->PlotAllPoints(table);
    m_v->graphs->PlotSpectrum(QList<Extended>{1, 2}, 1, m_v->doc.SeriesColor);
    // The document gets points and a result, so that PlotBasis cannot stop merely for want of
    // data.
    m_v->doc.SetPoints(table);
    GiveResult(m_v->doc, LeastSquaresSeriesOf(m_v->doc.Result.Coeffs));
    m_v->graphs->PlotBasis(true, 300, SeriesFamily::LeastSquares, Basis::Power);
    m_v->graphs->ClearAllGraphs();
    QTemporaryDir dir;
    // A path is ready for the dialog, and still no file may appear, because there is no picture to
    // write.
    m_modal->AnswerSave(dir.filePath(QStringLiteral("graph")));
    m_v->graphs->SaveGraphAsJpeg(GraphView::Function, m_v->saveDialog);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_modal->Boxes.isEmpty());
}

// QTEST_MAIN creates the application object that widgets need before any of them is built. The
// class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be included
// below, after the class.
QTEST_MAIN(TestShowGraph)
#include "tst_PlotViews.moc"
