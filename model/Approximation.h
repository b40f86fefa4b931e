#pragma once
// The approximation run as a function: what the user asked for in, the outcome out. It checks
// the method, the index and the domain, fits, computes the statistics and curves, and words every
// journal line and box; it shows nothing and touches no document, so it runs on any thread and
// the window, the command line and the tests present or examine its outcome as they need.
#include "model/ApproximationOutcome.h"
#include "core/Types.h"
#include "numerics/LeastSquares.h"
#include "numerics/Workspace.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <limits>

struct ApproximationRequest {
    PointTable Table;
    bool NeedsSort = false; // the X are not in ascending order
    int MethodRow = -1;     // row of the method list; -1 when none is chosen
    QString IndexText;      // the index as typed
    bool ClassicArithmetic = false;
    bool EqualWeights = false;
    int GraphPoints = 300; // points of the function graph
    // Set from another thread to stop the run at its next step; null: the run cannot be stopped.
    const std::atomic<bool>* Cancel = nullptr;
};

// Runs the request with the scratch of ws (which only this call may use meanwhile).
ApproximationOutcome Approximate(const ApproximationRequest& request, NumericsWorkspace& ws);

// Below this many correct significant digits the coefficients are reported as untrustworthy.
constexpr int kTrustedDigitsFloor = 6;
// The journal line of the digits a least-squares result can vouch for (the floor of the estimate;
// "не определена" for NaN, where the fit could not tell).
// The fit's own words for what the least squares did: the failure, or the last lowering of the
// index (both lowerings: only the second's text remains); empty when it fitted as asked.
QString LeastSquaresMessage(const LeastSquaresResult& result);
// "The least-squares criterion cannot be met": the normal equations have no usable solution.
QString UnsolvableText();
QString DigitsText(double digits);
// The correct digits the journal line states: the floor of the estimate, 0 at least.
int TrustedDigits(double digits);
// The warning that replaces that line and joins the status text below kTrustedDigitsFloor digits;
// empty at or above it.
QString DigitsWarning(double digits);
// The warning of a value below the normal extended range, which keeps fewer than 64 bits.
QString ReducedPrecisionWarning(const QString& name, Extended value);
// The warning of a classic fit that clipped coefficients beyond ±1e300.
QString ClippedCoefficientsWarning();
// The warning of a least-squares series whose values at the table's points carry a rounding of up
// to `bound`, which the error statistics then measure too.
QString RoundedValuesText(Extended bound);
// The refusal of a least-squares run on a table of that many distinct X, too few for the index.
// The distinct X of a table sorted by X, counted up to `enough` at most.
qsizetype DistinctXCount(const PointTable& sorted, qsizetype enough = std::numeric_limits<qsizetype>::max());
QString DistinctXText(qsizetype distinct);
// The closing lines of a run's journal block: after a result, and after a failure.
QString FittedFinishText();
QString FailedFinishText();
// What the status, the probe and the report say while the result was computed from an older table.
QString StaleResultText();
// The words of the run's journal that a report finds again in it, recognised in the interface's
// language and in Russian, the words as the code writes them.
enum class JournalWord { Note, Conclusions, Placeholder, Fitted, Failed };
bool IsJournalWord(const QString& line, JournalWord word);
// The journal line naming the point weights of the criterion.
QString WeightsText(bool equal);
// The index text: an optional sign and ASCII digits within 32 bits, blanks around allowed.
bool TryStrToIndex(const QString& text, int32_t& value);
// The status text of a run refused before it started: the reason of its box, on one line.
QString RefusalStatusText(const QString& reason);
// The eleven lines of the statistics block.
QList<JournalEntry> StatisticsJournal(const ErrorStatistics& st);
// The relative-error text: two blanks and the value (NAN when it cannot be computed).
QString RelativeErrorText(Extended relativeError);
