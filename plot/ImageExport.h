#pragma once
// The choices of a plot's image export: its size (the view as shown, pixels, or centimetres at a
// resolution), a white background, the axes' titles and a legend. As they start they give the
// very file the export always wrote: the picture as the window shows it.
#include "plot/PlotRecord.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class PlotCanvas;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What a view may add to its exported picture.
struct PlotExportExtras {
    QString AxisX, AxisY;          // the axes' titles; empty: none
    QList<PlotLegendEntry> Legend; // the legend of the kept fits; empty: none to add
};

struct ImageExportOptions {
    enum class SizeMode { AsShown, Pixels, Centimetres };
    SizeMode Size = SizeMode::AsShown;
    QSize PixelSize; // Pixels
    double WidthCm = 16, HeightCm = 10;
    int Dpi = 300; // Centimetres
    bool WhiteBackground = false;
    bool AxisTitles = false;
    bool Legend = false;

    // The export as it always was: the bitmap shown, written as it is.
    bool IsAsShown() const { return Size == SizeMode::AsShown && !WhiteBackground && !AxisTitles && !Legend; }
    // The picture's size in pixels for a plot shown at `shown` pixels.
    QSize Pixels(QSize shown) const;
    // Pixels of the picture to a logical pixel: labels and marks keep their size on screen in
    // pixels, and their size on paper (as on a 96 dpi screen) in centimetres.
    qreal Ratio(qreal shownRatio) const;
};

// The largest side of an exported picture, in pixels: 8000 × 8000 pixels already take 256 MB.
constexpr int kMaxExportSide = 8000;

// The text of the box that refuses a picture larger than kMaxExportSide on a side.
QString ExportTooLargeText(QSize pixels);

// The picture drawn again off screen with the options; the caller saves it.
class OffscreenPlot;
std::unique_ptr<OffscreenPlot> ExportedPlot(const PlotCanvas& graph, const ImageExportOptions& options,
                                            const PlotExportExtras& extras);

// The export's dialog: the options, the ticks of what the view cannot add disabled.
class ImageExportDialog final : public QDialog {
    Q_OBJECT
public:
    ImageExportDialog(const PlotCanvas& graph, const PlotExportExtras& extras, QWidget* parent = nullptr);
    ImageExportOptions Options() const;

    QRadioButton* RbAsShown;
    QRadioButton* RbPixels;
    QRadioButton* RbCentimetres;
    QSpinBox* EdWidthPx;
    QSpinBox* EdHeightPx;
    QDoubleSpinBox* EdWidthCm;
    QDoubleSpinBox* EdHeightCm;
    QSpinBox* EdDpi;
    QCheckBox* CbWhite;
    QCheckBox* CbAxisTitles;
    QCheckBox* CbLegend;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void Follow();
};
