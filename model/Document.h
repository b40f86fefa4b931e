#pragma once
// The data model: the point table, the method table, the current outcome, colours and selection.
// Lives on the window's thread; work on the worker gets copies of what it reads.
#include "model/ApproximationOutcome.h"
#include "core/Types.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

struct MethodEntry {
    SeriesFamily Family;
    Basis Code;
    const char* Title; // UTF-8, the source of its translation: shown through MethodTitle
    const char16_t* Formula;
};

// 0x00BBGGRR; 0xFF0000nn is the system colour number nn.
using BgrColor = uint32_t;
constexpr BgrColor ClBtnFace = 0xFF00000F;
constexpr BgrColor ClWindow = 0xFF000005;
constexpr BgrColor MakeColor(int r, int g, int b) { return BgrColor(r) | (BgrColor(g) << 8) | (BgrColor(b) << 16); }

extern const std::array<MethodEntry, 5> MethodTable;
// The title of a method (of a row of the table) in the interface's language; empty for no row.
QString MethodTitle(const MethodEntry& method);
QString MethodTitle(int row);

// What the user works on: the point table with its description, file and state, and the current
// outcome computed from it. The main window owns one; every view and command receives it. The
// table and the outcome change only through the operations below, which announce each change;
// the public members are read-only views of them.
class Document : public QObject {
    Q_OBJECT
public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const PointTable& Table;
    const QString& Description;
    const QString& FileName; // the project file; empty for a new or imported table
    const bool& NeedsSort;   // the X are not in ascending order
    const bool& Modified;    // changed since the last load or save

    // What a save over the file this table was loaded from would lose, when the load met errors:
    // per point the values it could not read (UnreadX | UnreadY; empty when none), and the lines
    // no point holds. The marks move with their points and go when the user types a value over.
    const QString& DamagedFile;
    const QList<uint8_t>& Unread;
    const int& LostLines;

    // The current outcome: a fitted result or none. Its series (no family while there is none),
    // its values and errors at the table points, the statistics and the spectrum are read here.
    const ApproximationOutcome& Outcome() const { return m_outcome; }
    const FittedSeries& Result;
    const PointTable& SeriesCurve;
    const PointTable& ErrorCurve;
    const ErrorStatistics& Statistics;
    const QList<Extended>& Spectrum;
    // The harmonics ticked for the plot, one per coefficient of the result.
    const QList<bool>& Ticked;
    // The table was edited after the result was computed: it is still shown, marked as old.
    const bool& ResultStale;
    // The last run was refused or failed after the current outcome: its reason on one line (what
    // a report gives instead of an older result); empty otherwise.
    const QString& Refusal;

    // The table as a whole: a new, loaded or imported one. Its description, file, sort and
    // modified flags are set, its unread marks go, and the outcome of the old table goes with it.
    void ReplaceTable(PointTable points, const QString& description, const QString& fileName, bool needsSort,
                      bool modified);
    // Edits of the table in place (the editor records each for undo).
    void SetPoints(PointTable points);
    void SetCoordinate(qsizetype point, Axis axis, Extended value);
    void InsertPoint(qsizetype at, TablePoint point);
    void RemovePoint(qsizetype at);
    void SetDescription(const QString& text);
    void SetFileName(const QString& path);
    void SetNeedsSort(bool on);
    void SetModified(bool on);
    // The marks of a damaged load: set as a whole, or forgotten with the file.
    void SetUnreadMarks(const QString& damagedFile, QList<uint8_t> unread, int lostLines);
    void SetUnread(QList<uint8_t> unread);
    // The current outcome: a run's result replaces it (its ticks all cleared); none forgets it.
    void SetOutcome(ApproximationOutcome outcome);
    void ForgetOutcome();
    void MarkResultStale();
    void SetRefusal(const QString& reason);
    void SetTicked(qsizetype row, bool on);

    int32_t SelectedMethod = 0; // row of the method list

    // How the least-squares run fits: the two choices of the menu "Операции", kept in the settings.
    bool ClassicArithmetic = false; // the normal equations in raw powers of U, as the classic fit forms them
    bool EqualWeights = false;      // every point at weight 1 instead of 1/2 at both ends

    // Colours of the plotted table, series and harmonics.
    BgrColor TableColor = 0;
    BgrColor SeriesColor = 0;
    BgrColor BasisColor = 0;

    // The scratch of the evaluations made on the window's thread (the graphs of ticked harmonics,
    // a series curve at another density); a run on the worker has its own.
    NumericsWorkspace Workspace;

Q_SIGNALS:
    // A new table replaced the old one (new, open, import).
    void TableReplaced();
    // The points, the description or a flag changed.
    void TableEdited();
    // The points themselves changed (emitted before TableEdited): what was fitted to them is old.
    void PointsEdited();
    // The current outcome was replaced or forgotten.
    void OutcomeChanged();

private:
    PointTable m_table;
    QString m_description;
    QString m_fileName;
    bool m_needsSort = false;
    bool m_modified = false;
    QString m_damagedFile;
    QList<uint8_t> m_unread;
    int m_lostLines = 0;
    ApproximationOutcome m_outcome;
    QString m_refusal;
    QList<bool> m_ticked;
    bool m_resultStale = false;
};

