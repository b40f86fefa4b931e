#pragma once
// The page "Спектр ряда ": the amplitude spectrum of the last Fourier run, its labels, and
// saving it as a picture or as a text file.
#include <QWidget>

class QComboBox;
class QPushButton;
class QToolButton;

class SpectrumPage : public QWidget {
    Q_OBJECT
public:
    explicit SpectrumPage(QWidget* parent = nullptr);

    QComboBox* SpectrumLabelsChoice;
    QPushButton* PlotSpectrumButton;
    QPushButton* ClearSpectrumButton;
    QPushButton* FitSpectrumViewButton;
    QPushButton* SaveSpectrumPlotButton;
    QToolButton* ExportSpectrumButton;
    QWidget* SpectrumPlotPanel;
};
