// The image export's choices: as they start they write what the export always wrote; a size in
// pixels or in centimetres at a resolution, a white background, the axes' titles and a legend
// change the file only, never the window's plot.
#include "model/Modal.h"
#include "io/TextFile.h"
#include "plot/ImageExport.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(ImageType)

namespace {

const PlotExportExtras kExtras{
    QStringLiteral("X"), QStringLiteral("Y"), {{QStringLiteral("Х, n = 3"), MakeColor(230, 159, 0), {}}}};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The export's dialog answered by `choose`, then its Save button.
std::function<int(QObject*)> Choosing(std::function<void(ImageExportDialog&)> choose)
{
    return [choose](QObject* w) {
        auto* d = qobject_cast<ImageExportDialog*>(w);
        if (!d) return 0;
        choose(*d);
        QTest::mouseClick(d->BtnOk, Qt::LeftButton);
        return int(d->result());
    };
}

} // namespace

class TestImageExport : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedModal> m_modal;
    std::unique_ptr<PlotUnderTest> m_plot;
    FileDialogState m_dialog;

private Q_SLOTS:
    void init()
    {
        m_modal = std::make_unique<ScriptedModal>();
        m_plot = std::make_unique<PlotUnderTest>(640, 400);
        PlotCanvas& g = *m_plot->graph;
        g.SetBackColor(MakeColor(200, 200, 200));
        PointTable pts, curve;
        for (int i = 0; i <= 20; ++i) pts.append({Extended(i) / 4, Extended(i % 5) / 2 + Extended(i) / 8});
        for (int i = 0; i <= 200; ++i) curve.append({Extended(i) / 40, Extended(i) / 80 + 1});
        PlotPoints(&g, pts, MakeColor(255, 255, 255), PointLabels::None);
        g.DrawFunction(curve, MakeColor(0, 0, 255));
        m_dialog = {};
    }
    void cleanup()
    {
        QVERIFY2(m_modal->Done(), qPrintable(m_modal->Failures.join(u'\n')));
        m_plot.reset();
        m_modal.reset();
    }

    // The choices as they start: the very bytes the export wrote before it had any.
    void defaultsWriteTodaysFile_data()
    {
        QTest::addColumn<ImageType>("type");
        QTest::addColumn<int>("filter");
        QTest::newRow("jpeg") << ImageType::Jpeg << 0;
        QTest::newRow("png") << ImageType::Png << 1;
        QTest::newRow("svg") << ImageType::Svg << 2;
    }
    void defaultsWriteTodaysFile()
    {
        QFETCH(ImageType, type);
        QFETCH(int, filter);
        QTemporaryDir dir;
        const QString today = dir.filePath(QStringLiteral("today") + ImageTypeExtension(type));
        SavePlotImage(m_plot->graph.get(), today, type);
        const QImage shown = m_plot->graph->Picture();
        m_modal->AnswerSave(dir.filePath(QStringLiteral("chosen")), filter);
        m_modal->AnswerWindow(Choosing([](ImageExportDialog& d) {
            QVERIFY(d.RbAsShown->isChecked());
            QVERIFY(!d.CbWhite->isChecked() && !d.CbAxisTitles->isChecked() && !d.CbLegend->isChecked());
        }));
        SavePlotAs(m_plot->graph.get(), m_dialog, kExtras);
        const QByteArray written = Bytes(dir.filePath(QStringLiteral("chosen")) + ImageTypeExtension(type));
        QVERIFY(!written.isEmpty());
        QCOMPARE(written, Bytes(today));
        QCOMPARE(m_plot->graph->Picture(), shown);
    }

    // Drawn again off screen at the size shown, the picture is the window's pixel for pixel: the
    // other choices start from the same picture.
    void theCopyAtTheShownSizeIsTheShownPicture()
    {
        // Labels and marks follow the resolution asked for, as on a screen of that many dots.
        ImageExportOptions cm;
        cm.Size = ImageExportOptions::SizeMode::Centimetres;
        cm.Dpi = 288;
        QCOMPARE(ExportedPlot(*m_plot->graph, cm, kExtras)->Canvas().Ratio(), 3.0);
        ImageExportOptions o;
        o.Size = ImageExportOptions::SizeMode::Pixels;
        o.PixelSize = QSize(m_plot->graph->Width(), m_plot->graph->Height());
        const auto copy = ExportedPlot(*m_plot->graph, o, kExtras);
        QCOMPARE(copy->Canvas().Picture(), m_plot->graph->Picture());
    }

    // An error plot on a logarithmic axis (the index scan's) is copied with its axis: its grid
    // labels are the errors, not their logarithms.
    void theCopyKeepsALogarithmicAxis()
    {
        PlotUnderTest plot(640, 400);
        PlotCanvas& g = *plot.graph;
        g.LogY = true;
        g.RoundHomeGrid = true;
        PointTable errors;
        for (int n = 1; n <= 30; ++n) errors.append({Extended(n), std::log10(Extended(50) / Extended(n * n))});
        g.DrawFunction(errors, MakeColor(0, 0, 255));
        ImageExportOptions o;
        o.Size = ImageExportOptions::SizeMode::Pixels;
        o.PixelSize = QSize(g.Width(), g.Height());
        const auto copy = ExportedPlot(g, o, kExtras);
        QVERIFY(copy->Canvas().LogY);
        QCOMPARE(copy->Canvas().Picture(), g.Picture());
    }

    void sizeAndBackground_data()
    {
        QTest::addColumn<int>("mode"); // 1 pixels, 2 centimetres
        QTest::addColumn<int>("a");    // pixels, or tenths of a centimetre
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("white");
        QTest::addColumn<QSize>("size");
        QTest::newRow("pixels") << 1 << 1200 << 700 << 0 << false << QSize(1200, 700);
        QTest::newRow("pixels, white") << 1 << 300 << 200 << 0 << true << QSize(300, 200);
        QTest::newRow("10 x 5 cm at 300 dpi") << 2 << 100 << 50 << 300 << true << QSize(1181, 591);
        QTest::newRow("16 x 10 cm at 96 dpi") << 2 << 160 << 100 << 96 << false << QSize(605, 378);
    }
    void sizeAndBackground()
    {
        QFETCH(int, mode);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, dpi);
        QFETCH(bool, white);
        QFETCH(QSize, size);
        const QImage shown = m_plot->graph->Picture();
        QTemporaryDir dir;
        m_modal->AnswerSave(dir.filePath(QStringLiteral("sized.png")), 1);
        m_modal->AnswerWindow(Choosing([=](ImageExportDialog& d) {
            if (mode == 1) {
                d.RbPixels->setChecked(true);
                d.EdWidthPx->setValue(a);
                d.EdHeightPx->setValue(b);
            } else {
                d.RbCentimetres->setChecked(true);
                d.EdWidthCm->setValue(a / 10.0);
                d.EdHeightCm->setValue(b / 10.0);
                d.EdDpi->setValue(dpi);
            }
            d.CbWhite->setChecked(white);
        }));
        SavePlotAs(m_plot->graph.get(), m_dialog, kExtras);
        const QImage file(dir.filePath(QStringLiteral("sized.png")));
        QCOMPARE(file.size(), size);
        QCOMPARE(QColor(file.pixel(1, 1)), white ? QColor(Qt::white) : QColor(200, 200, 200));
        QCOMPARE(m_plot->graph->Picture(), shown);
    }

    // The axes' titles and the legend join the file's picture, not the window's.
    void titlesAndLegend()
    {
        const size_t labels = m_plot->graph->DrawnLabels().size();
        const size_t items = m_plot->graph->Record().size();
        ImageExportOptions o;
        o.AxisTitles = true;
        o.Legend = true;
        const auto copy = ExportedPlot(*m_plot->graph, o, kExtras);
        QStringList texts;
        for (const PlotCanvas::DrawnLabel& l : copy->Canvas().DrawnLabels()) texts.append(l.Text);
        QVERIFY2(texts.contains(QStringLiteral("X")) && texts.contains(QStringLiteral("Y")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Х, n = 3")));
        QCOMPARE(copy->Canvas().Record().back().Kind, PlotItemKind::Legend);
        QCOMPARE(m_plot->graph->DrawnLabels().size(), labels);
        QCOMPARE(m_plot->graph->Record().size(), items);
        // Ticked without anything to add, they add nothing.
        o.Size = ImageExportOptions::SizeMode::Pixels;
        o.PixelSize = QSize(m_plot->graph->Width(), m_plot->graph->Height());
        const auto bare = ExportedPlot(*m_plot->graph, o, {});
        QCOMPARE(bare->Canvas().Picture(), m_plot->graph->Picture());
    }

    // The dialog offers only what the view can add, and names every control.
    void dialogOffersWhatTheViewHas()
    {
        ImageExportDialog withAll(*m_plot->graph, kExtras);
        QVERIFY(withAll.CbAxisTitles->isEnabled() && withAll.CbLegend->isEnabled());
        QVERIFY(!withAll.EdWidthPx->isEnabled() && !withAll.EdDpi->isEnabled());
        withAll.RbCentimetres->setChecked(true);
        QVERIFY(withAll.EdDpi->isEnabled() && !withAll.EdWidthPx->isEnabled());
        for (QWidget* w : withAll.findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        ImageExportDialog none(*m_plot->graph, {});
        QVERIFY(!none.CbAxisTitles->isEnabled() && !none.CbLegend->isEnabled());
    }

    // A picture too large to hold is refused in words before anything is written.
    void tooLargeIsRefused()
    {
        QTemporaryDir dir;
        m_modal->AnswerSave(dir.filePath(QStringLiteral("huge.jpg")));
        m_modal->AnswerWindow(Choosing([](ImageExportDialog& d) {
            d.RbCentimetres->setChecked(true);
            d.EdWidthCm->setValue(100);
            d.EdDpi->setValue(1200);
        }));
        m_modal->AnswerMessage(MessageAnswer::Ok);
        SavePlotAs(m_plot->graph.get(), m_dialog, kExtras);
        QCOMPARE(m_modal->Boxes.size(), 1);
        QCOMPARE(m_modal->Boxes[0].Kind, MessageKind::Warning);
        QVERIFY(m_modal->Boxes[0].Text.startsWith(QStringLiteral("РАЗМЕР ИЗОБРАЖЕНИЯ 47244 x ")));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Cancel in the dialog writes nothing.
    void cancelWritesNothing()
    {
        QTemporaryDir dir;
        m_modal->AnswerSave(dir.filePath(QStringLiteral("plot.png")), 1);
        m_modal->AnswerWindow([](QObject* w) {
            auto* d = qobject_cast<ImageExportDialog*>(w);
            QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
            return int(d->result());
        });
        SavePlotAs(m_plot->graph.get(), m_dialog, kExtras);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestImageExport)
#include "tst_ImageExport.moc"
