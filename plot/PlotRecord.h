#pragma once
// What a plot drew since it was last cleared, item by item, so that the picture can be
// rebuilt at another size, in another view or as vectors. Arrays are held as implicitly
// shared copies of the caller's, so a table of 65,535 points costs one reference here.
#include "model/Document.h"
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// What is written beside each point of a table: nothing, its number, its X or its Y.
enum class PointLabels : uint8_t { None, Number, X, Y };

enum class PlotItemKind : uint8_t {
    Function, // a polyline through Points in Color
    Points,   // a mark of Radius in Color at every point of Points, labelled as Labels says
    Stems,    // a stem from 0 to each of Values[0 .. Count), numbered, with amplitudes when Amplitudes
    Mark,     // one mark of Radius at (X1, Y1)
    Label,    // Text with its cell's top-left at (X1, Y1)
    Segment,  // a line from (X1, Y1) to (X2, Y2) ending in a mark
    LineX,    // a full-height line at X1, labelled with Text
    LineY,    // a full-width line at Y1, labelled with Text
    Text,     // Text at the bitmap pixel (X1, Y1)
    Legend,   // a box at the top right naming each curve beside a sample of its line
};

// One line of a legend: the curve's name in its colour beside a sample of its dash pattern.
struct PlotLegendEntry {
    QString Text;
    BgrColor Color = 0;
    QList<double> Dashes; // dash and gap in turn, in line widths; empty: a solid line
};

struct PlotItem {
    PlotItemKind Kind = PlotItemKind::Function;
    uint8_t Radius = 0;
    PointLabels Labels = PointLabels::None; // Points
    bool Amplitudes = false;                // Stems
    BgrColor Color = 0;
    BgrColor LabelColour = 0;  // the labels of Points
    BgrColor Outline = 0; // the outline of marks
    qsizetype Count = 0;
    Extended X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    PointTable Pts;
    QList<Extended> Values;
    QString Text;
    QList<double> Dashes; // a Function's dash pattern (see PlotLegendEntry)
    QList<PlotLegendEntry> Legend;
};

using PlotRecord = std::vector<PlotItem>;

// The data bounds of everything in a record (pixel-placed texts excluded); false when the
// record holds nothing with a finite position.
struct PlotBounds {
    Extended XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    bool HasX = false, HasY = false;
    void AddX(Extended x);
    void AddY(Extended y);
};
PlotBounds BoundsOf(const PlotRecord& record);
