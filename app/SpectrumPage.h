#pragma once
// The page "Спектр ряда ": the amplitude spectrum of the last Fourier run, its labels, and
// saving it as a picture or as a text file.
#include "app/Page.h"

class QComboBox;
class QPushButton;
class QToolButton;

class SpectrumPage : public Page {
    Q_OBJECT
public:
    explicit SpectrumPage(QWidget* parent = nullptr);


    // Handed on to the graphs: the stem-label box and the plot's panel.
    QComboBox* StemLabelsBox() const { return m_spectrumLabelsChoice; }
    QWidget* PlotPanel() const { return m_spectrumPlotPanel; }

private:
    QComboBox* m_spectrumLabelsChoice;
    QPushButton* m_plotSpectrumButton;
    QPushButton* m_clearSpectrumButton;
    QPushButton* m_fitSpectrumViewButton;
    QPushButton* m_saveSpectrumPlotButton;
    QToolButton* m_exportSpectrumButton;
    QWidget* m_spectrumPlotPanel;
};
