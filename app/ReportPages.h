#pragma once
// The report on paper: its content laid out on A4 pages of a PDF file or a printer, the plots as
// vector paths, the fonts embedded by Qt's PDF writer, every page numbered.
#include "model/ReportContent.h"
#include "core/Types.h"

#include <QByteArray>
#include <memory>

class Document;
class KeptFits;
class OffscreenPlot;
class PlotCanvas;
class QPagedPaintDevice;

// The plots of a report, drawn off screen for it; null where the report has none.
struct ReportPlots {
    std::unique_ptr<OffscreenPlot> Series;     // the table's points and the series
    std::unique_ptr<OffscreenPlot> Spectrum;   // a Fourier series' spectrum
    std::unique_ptr<OffscreenPlot> Comparison; // the kept fits over the table's points
    std::unique_ptr<OffscreenPlot> ComparisonErrors;
    std::unique_ptr<OffscreenPlot> Scan; // a copy of the index scan's plot

    ReportPlots();
    ~ReportPlots();
    ReportPlots(ReportPlots&&) noexcept;
};

// Draws the report's plots: the series only with a current result, the spectrum with a Fourier
// one, the comparison with kept fits, the scan where scanGraph has one drawn.
ReportPlots DrawReportPlots(const ReportContent& content, const Document& doc, const KeptFits& kept,
                            const PlotCanvas* scanGraph);

// Lays the report out on the device's pages (A4, its margins set here); the number of pages.
int PaintReport(QPagedPaintDevice& device, const ReportContent& content, const ReportPlots& plots);
// The report as the bytes of a PDF file.
QByteArray ReportPdf(const ReportContent& content, const ReportPlots& plots);
