#pragma once
// Construction helpers shared by the window's pages: named controls, labelled controls,
// colour lamps and graph panels.
#include <QLabel>
#include <QString>

class QPushButton;
class QSplitter;
class QWidget;
class StaticText;

template <class W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
// A label names the control beside it for screen readers and gives it a keyboard buddy.
void Describe(QLabel* label, QWidget* control);
// A colour lamp; the hint is its tooltip and accessible name.
StaticText* MakeLamp(QWidget* parent, const char* name, const QString& hint);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
// The panel a graph view fills.
// The button that fits everything drawn on a graph into its view.
QPushButton* MakeFitButton(QWidget* parent, const char* name);
QWidget* MakeGraphPanel(QWidget* parent, const char* name);
// Plots on the left and a table of figures beside them: the plots take the larger part, and the
// table scrolls its columns of long numbers.
QSplitter* PlotsBesideTable(QWidget* plots, QWidget* table);
