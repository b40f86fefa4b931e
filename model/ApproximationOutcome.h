#pragma once
// What one press of "Аппроксимировать" produced, as a value: the verdict, the fitted series with
// its statistics and curves, the digits figure, and the journal lines and boxes the window shows
// for it. Outcomes are plain copies; the document keeps the current one and others may be kept.
#include "model/Modal.h"
#include "core/Types.h"
#include "numerics/Series.h"

#include <QList>
#include <QString>
#include <cmath>
#include <cstdint>

// How a run ended.
enum class RunVerdict {
    Nothing,   // nothing happened: a table of fewer than three points
    Refused,   // refused before it started (method, index, domain, sort order): its box says why
    Lowered,   // the index was above the method's limit: the highest allowed one is proposed
    Failed,    // the fit or its statistics failed: the box or the journal says why
    Fitted,    // a result
    Cancelled, // the user stopped the run before it ended
};

// One step of the journal: how the window's journal writes the text.
enum class JournalStep {
    Title,      // a block's title after a blank line and a stamped rule
    Line,       // a line
    StatusLine, // a line that also stands in the status bar
    Finish,     // a block's closing line, a stamped rule, and the text in the status bar
    Error,      // a line and an error box with the same text
    Status,     // the status bar alone
};

struct JournalEntry {
    JournalStep Step;
    QString Text;
};

struct ApproximationOutcome {
    RunVerdict Verdict = RunVerdict::Nothing;

    // What was asked for: the method row, its family and basis, the index and the fit's choices.
    int MethodRow = -1;
    SeriesFamily Family = SeriesFamily::None;
    Basis Code = Basis::Power;
    int32_t Index = 0;
    bool ClassicArithmetic = false;
    bool EqualWeights = false;
    QString Formula; // the method's formula of the terms, as the journal and the window show it

    // A refusal or a lowered index: the box the window shows, and for a lowered index the highest
    // index allowed (the window puts it into the field for the next press).
    MessageKind BoxKind = MessageKind::Warning;
    QString BoxText;
    int64_t HighestIndex = -1;
    // A failure: its reason on one line (empty where the journal says it all).
    QString Reason;
    // A failed run cleared the result shown before it: the views of the old one go blank.
    bool ForgetsShownResult = false;

    // A result: the series, its statistics, the series and the error at every table point, the
    // 300 points of the function graph, and the amplitude spectrum.
    FittedSeries Series;
    ErrorStatistics Statistics;
    PointTable SeriesCurve;
    PointTable ErrorCurve;
    PointTable Graph;
    QList<Extended> Spectrum;
    // Least squares: the correct significant digits the coefficients can be trusted to (NaN where
    // the fit could not tell), and the warnings that join the status text.
    double Digits = std::nan("");
    QStringList Warnings;

    // The journal block of the run, in order, and the status text it leaves (empty: the journal's
    // last closing line stands).
    QList<JournalEntry> Journal;
    QString Status;

    bool IsFitted() const { return Verdict == RunVerdict::Fitted; }
    bool HasDigits() const { return IsFitted() && Family == SeriesFamily::LeastSquares; }
};
