#pragma once
// The data model: the point table, the method table, the last result, colours and selection.
// Module state with the program's lifetime; everything runs on the user-interface thread.
#include "core/Types.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

struct MethodEntry {
    SeriesFamily Family;
    Basis Code;
    const char16_t* Title;
    const char16_t* Formula;
};

// 0x00BBGGRR; 0xFF0000nn is the system colour number nn.
using BgrColor = uint32_t;
constexpr BgrColor ClBtnFace = 0xFF00000F;
constexpr BgrColor ClWindow = 0xFF000005;
constexpr BgrColor MakeColor(int r, int g, int b) { return BgrColor(r) | (BgrColor(g) << 8) | (BgrColor(b) << 16); }

extern const std::array<MethodEntry, 5> MethodTable;

// What the user works on: the point table with its description, file and state, and the last
// result computed from it. The main window owns one; every view and command receives it.
class Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    PointTable Table;
    QString Description;
    QString FileName;       // the project file; empty for a new or imported table
    bool NeedsSort = false; // the X are not in ascending order
    bool Modified = false;  // changed since the last load or save

    // What a save over the file this table was loaded from would lose, when the load met errors:
    // per point the values it could not read (UnreadX | UnreadY; empty when none), and the lines
    // no point holds. The marks move with their points and go when the user types a value over.
    QString DamagedFile;
    QList<uint8_t> Unread;
    int LostLines = 0;
    int32_t SelectedMethod = 0; // row of the method list

    // The last result: the series (no family while there is none), its values and errors at the
    // table points, the statistics, the spectrum, and the harmonics ticked for the plot.
    FittedSeries Result;
    PointTable SeriesCurve;
    PointTable ErrorCurve;
    ErrorStatistics Statistics;
    QList<Extended> Spectrum;
    QList<bool> Ticked;
    // The table was edited after the result was computed: it is still shown, marked as old.
    bool ResultStale = false;

    // How the least-squares run fits: the two choices of the menu "Операции", kept in the settings.
    bool ClassicArithmetic = false; // the normal equations in raw powers of U, as the classic fit forms them
    bool EqualWeights = false;      // every point at weight 1 instead of 1/2 at both ends

    // Colours of the plotted table, series and harmonics.
    BgrColor TableColor = 0;
    BgrColor SeriesColor = 0;
    BgrColor BasisColor = 0;

    // The scratch of every fit, evaluation and statistics pass of this document.
    NumericsWorkspace Workspace;
};

// The tolerant parser for every number the user types or a file holds.
bool TextToFloat(const QString& text, Extended& value);
