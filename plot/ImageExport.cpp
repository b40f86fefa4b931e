/*
 * Turns a plot on the screen into a separate picture for saving, with its own size, background and
 * additions. The dialog gathers the choices into an options value, which works out the pixel size
 * and the scale ratio. The picture is then built on an offscreen canvas: the plot is copied first,
 * and the background, axis titles and legend follow in that order. Building does not check the
 * size against the export limit, so the caller has to do so beforehand.
 */
#include "plot/ImageExport.h"
#include "core/NumberText.h"
#include "plot/PlotCanvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr BgrColor kWhitePaper = MakeColor(255, 255, 255);
// The density at which a picture sized in centimetres has a ratio of 1.
constexpr double kScreenDpi = 96;

// A title at the first of the places offered that no other label takes.
void TitleAt(PlotCanvas& g, const QString& text, std::initializer_list<QPoint> places)
{
    // A successful draw is recognised by the list of drawn labels growing. When every place is
    // taken the title is left out.
    for (const QPoint& at : places) {
        const size_t before = g.DrawnLabels().size();
        g.TextAtPixel(at.x(), at.y(), 0, text);
        if (g.DrawnLabels().size() > before) return;
    }
}

} // namespace

QSize ImageExportOptions::Pixels(QSize shown) const
{
    switch (Size) {
    case SizeMode::AsShown: return shown;
    case SizeMode::Pixels: return PixelSize;
    case SizeMode::Centimetres:
        // Centimetres become inches, then dots, rounded to the nearest: 16 cm at 300 dpi is
        // 1889.76, so 1890 pixels.
        return QSize(int(std::lround(WidthCm / 2.54 * Dpi)), int(std::lround(HeightCm / 2.54 * Dpi)));
    }
    // Reached only if Size holds none of the named modes.
    return shown;
}

qreal ImageExportOptions::Ratio(qreal shownRatio) const
{
    // A centimetre picture takes its ratio from its density, 300 / 96 = 3.125 at 300 dpi. A size
    // in pixels keeps the screen's ratio, however many pixels are asked for.
    return Size == SizeMode::Centimetres ? Dpi / kScreenDpi : shownRatio;
}

// The centimetre boxes can ask for more than the limit, which the pixel boxes cannot: 100 cm at
// 1200 dpi is 47244 pixels.
QString ExportTooLargeText(QSize pixels)
{
    //: %1 x %2 is the picture's size in pixels, %3 the largest side allowed.
    return QCoreApplication::translate("ImageExportDialog",
                                       "РАЗМЕР ИЗОБРАЖЕНИЯ %1 x %2 ТОЧЕК БОЛЬШЕ ДОПУСТИМОГО (%3 ТОЧЕК ПО "
                                       "СТОРОНЕ)\r\nГРАФИК НЕ СОХРАНЕН")
        .arg(IntToText(pixels.width()), IntToText(pixels.height()), IntToText(kMaxExportSide));
}

std::unique_ptr<OffscreenPlot> ExportedPlot(const PlotCanvas& graph, const ImageExportOptions& options,
                                            const PlotExportExtras& extras)
{
    const QSize shown(graph.Width(), graph.Height());
    auto plot = std::make_unique<OffscreenPlot>(options.Pixels(shown), options.Ratio(graph.Ratio()));
    PlotCanvas& g = plot->Canvas();
    // The copy comes first, since the scale, axis crossings and text sizes used below are read
    // from the new canvas, not from the one on the screen.
    g.CopyPicture(graph);
    if (options.WhiteBackground) {
        g.BackColor = kWhitePaper;
        g.Repaint();
    }
    // The titles are placed by the axes, whose pixel positions need a scale; the legend below does
    // not.
    if (options.AxisTitles && g.HasScale()) {
        const int gap = g.Dp(6), h = g.TextHeight();
        if (!extras.AxisX.isEmpty()) {
            const int column = g.Width() - g.TextWidth(extras.AxisX) - gap;
            const int axis = g.YToPixel(g.AxisCrossY);
            // Against the right edge: above the axis, else below it, else at the bottom of the
            // picture. With a gap of 6, a text height of 15 and the axis at 200, the first two
            // tops are 179 and 206.
            TitleAt(g, extras.AxisX, {{column, axis - h - gap}, {column, axis + gap}, {column, g.Height() - h - gap}});
        }
        if (!extras.AxisY.isEmpty()) {
            const int axis = g.XToPixel(g.AxisCrossX);
            const int w = g.TextWidth(extras.AxisY);
            // At the top edge: right of the axis, else left of it, else in the left corner.
            TitleAt(g, extras.AxisY, {{axis + gap, gap}, {axis - w - gap, gap}, {gap, gap}});
        }
    }
    if (options.Legend && !extras.Legend.isEmpty()) g.DrawLegend(extras.Legend);
    return plot;
}

ImageExportDialog::ImageExportDialog(const PlotCanvas& graph, const PlotExportExtras& extras, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageExportDialog"));
    setWindowTitle(tr("ПАРАМЕТРЫ ИЗОБРАЖЕНИЯ"));
    setModal(true);
    const QSize shown(graph.Width(), graph.Height());

    //: %1 x %2 is the plot's size on the screen in pixels.
    RbAsShown = new QRadioButton(
        tr("&Как на экране (%1 x %2 точек)").arg(IntToText(shown.width()), IntToText(shown.height())), this);
    RbPixels = new QRadioButton(tr("В &точках:"), this);
    RbCentimetres = new QRadioButton(tr("В &сантиметрах:"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* r : {RbAsShown, RbPixels, RbCentimetres}) {
        group->addButton(r);
        // The ampersand marks the shortcut letter and is dropped from the name. text() returns a
        // copy, so the button's own label keeps it.
        r->setAccessibleName(r->text().remove(QLatin1Char('&')));
    }
    // Checked before the toggled signals are connected, which is why Follow is called by hand at
    // the end.
    RbAsShown->setChecked(true);

    // The range is set before the value because a spin box cuts a value to its current range, and
    // the default one ends at 99.
    const auto spin = [this](const QString& name, int lo, int hi, int value) {
        auto* s = new QSpinBox(this);
        s->setRange(lo, hi);
        s->setValue(value);
        s->setAccessibleName(name);
        return s;
    };
    const auto cm = [this](const QString& name, double value) {
        auto* s = new QDoubleSpinBox(this);
        s->setRange(1, 100);
        s->setDecimals(1);
        s->setSingleStep(0.5);
        s->setValue(value);
        s->setAccessibleName(name);
        return s;
    };
    // The pixel boxes start at the plot's size on the screen, brought within 16 to the largest
    // side allowed.
    EdWidthPx = spin(tr("Ширина в точках"), 16, kMaxExportSide, std::max(16, shown.width()));
    EdHeightPx = spin(tr("Высота в точках"), 16, kMaxExportSide, std::max(16, shown.height()));
    // A plot without width gets a fixed proportion instead of a division by zero.
    const double aspect = shown.width() > 0 ? double(shown.height()) / shown.width() : 0.625;
    EdWidthCm = cm(tr("Ширина в сантиметрах"), 16);
    // The height that keeps the screen's proportions at a width of 16 cm, rounded to the box's one
    // decimal: 800 x 500 gives 0.625, so 10.0 cm.
    EdHeightCm = cm(tr("Высота в сантиметрах"), std::round(160 * aspect) / 10);
    EdDpi = spin(tr("Разрешение, точек на дюйм"), 72, 1200, 300);

    CbWhite = new QCheckBox(tr("&Белый фон"), this);
    CbAxisTitles = new QCheckBox(tr("Подписи &осей"), this);
    CbLegend = new QCheckBox(tr("&Легенда"), this);
    for (QCheckBox* c : {CbWhite, CbAxisTitles, CbLegend}) c->setAccessibleName(c->text().remove(QLatin1Char('&')));
    // An addition is offered only when there is text for it; one axis title is enough.
    CbAxisTitles->setEnabled(!extras.AxisX.isEmpty() || !extras.AxisY.isEmpty());
    CbLegend->setEnabled(!extras.Legend.isEmpty());

    BtnOk = new QPushButton(tr("Сохранить"), this);
    BtnOk->setAccessibleName(BtnOk->text());
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(tr("Отмена"), this);
    BtnCancel->setAccessibleName(BtnCancel->text());
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(RbAsShown, 0, 0, 1, 5);
    grid->addWidget(RbPixels, 1, 0);
    grid->addWidget(EdWidthPx, 1, 1);
    grid->addWidget(new QLabel(tr("x"), this), 1, 2);
    grid->addWidget(EdHeightPx, 1, 3);
    grid->addWidget(RbCentimetres, 2, 0);
    grid->addWidget(EdWidthCm, 2, 1);
    grid->addWidget(new QLabel(tr("x"), this), 2, 2);
    grid->addWidget(EdHeightCm, 2, 3);
    auto* dpiLabel = new QLabel(tr("&Разрешение, точек на дюйм:"), this);
    // The label's shortcut letter moves the focus to the density box.
    dpiLabel->setBuddy(EdDpi);
    grid->addWidget(dpiLabel, 3, 1, 1, 3, Qt::AlignRight);
    grid->addWidget(EdDpi, 3, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CbWhite);
    layout->addWidget(CbAxisTitles);
    layout->addWidget(CbLegend);
    layout->addLayout(buttons);

    // One click toggles two buttons, so Follow runs twice; it only reads the current checks, and
    // the last run settles the boxes.
    for (QRadioButton* r : {RbAsShown, RbPixels, RbCentimetres})
        connect(r, &QRadioButton::toggled, this, [this] { Follow(); });
    Follow();
}

// Leaves enabled only the boxes of the chosen size mode. The density belongs to centimetres alone,
// as a size in pixels does not use it.
void ImageExportDialog::Follow()
{
    for (QWidget* w : {static_cast<QWidget*>(EdWidthPx), static_cast<QWidget*>(EdHeightPx)})
        w->setEnabled(RbPixels->isChecked());
    for (QWidget* w :
         {static_cast<QWidget*>(EdWidthCm), static_cast<QWidget*>(EdHeightCm), static_cast<QWidget*>(EdDpi)})
        w->setEnabled(RbCentimetres->isChecked());
}

ImageExportOptions ImageExportDialog::Options() const
{
    ImageExportOptions o;
    // With neither of the two checked, the size is the one on the screen.
    o.Size = RbPixels->isChecked()        ? ImageExportOptions::SizeMode::Pixels
             : RbCentimetres->isChecked() ? ImageExportOptions::SizeMode::Centimetres
                                          : ImageExportOptions::SizeMode::AsShown;
    // All the sizes are copied whatever the mode; Pixels and Ratio pick those that apply.
    o.PixelSize = QSize(EdWidthPx->value(), EdHeightPx->value());
    o.WidthCm = EdWidthCm->value();
    o.HeightCm = EdHeightCm->value();
    o.Dpi = EdDpi->value();
    o.WhiteBackground = CbWhite->isChecked();
    // A box disabled for lack of text counts as unchecked.
    o.AxisTitles = CbAxisTitles->isEnabled() && CbAxisTitles->isChecked();
    o.Legend = CbLegend->isEnabled() && CbLegend->isChecked();
    return o;
}
