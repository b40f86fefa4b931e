#include "model/ApproximationRun.h"
#include "model/BackgroundWork.h"
#include "model/Journal.h"
#include "model/Modal.h"
#include "core/NumberText.h"
#include "numerics/Series.h"

#include <QCoreApplication>
#include <QVector>

namespace {

void WriteJournal(const QList<JournalEntry>& entries)
{
    for (const JournalEntry& e : entries) switch (e.Step) {
        case JournalStep::Title: JournalTitle(e.Text); break;
        case JournalStep::Line: JournalLine(e.Text); break;
        case JournalStep::StatusLine: JournalStatusLine(e.Text); break;
        case JournalStep::Finish: JournalFinish(e.Text); break;
        case JournalStep::Error: JournalError(e.Text); break;
        case JournalStep::Status: JournalStatus(e.Text); break;
        }
}

} // namespace

ApproximationRequest RequestOf(const Document& doc, const RunView& view)
{
    ApproximationRequest r;
    r.Table = doc.Table;
    r.NeedsSort = doc.NeedsSort;
    r.MethodRow = view.MethodIndex();
    r.IndexText = view.IndexText();
    r.ClassicArithmetic = doc.ClassicArithmetic;
    r.EqualWeights = doc.EqualWeights;
    return r;
}

void PresentOutcome(Document& doc, ApproximationOutcome outcome, RunView* view)
{
    switch (outcome.Verdict) {
    case RunVerdict::Nothing:
    case RunVerdict::Cancelled: return;
    case RunVerdict::Lowered:
        if (view) view->SetIndexText(IntToText(outcome.HighestIndex));
        [[fallthrough]];
    case RunVerdict::Refused:
        // The box, and the status bar keeps its reason afterwards (an older run's closing line
        // would otherwise stand there as if it were this one's).
        Modal().Message(outcome.BoxKind, outcome.BoxText, MessageButtons::Ok);
        JournalStatus(outcome.Status);
        doc.SetRefusal(outcome.Status.isEmpty() ? RefusalStatusText(outcome.BoxText) : outcome.Status);
        return;
    case RunVerdict::Failed:
        // The run had let go of the result before it: its views go blank before the journal speaks.
        if (outcome.ForgetsShownResult) doc.ForgetOutcome();
        WriteJournal(outcome.Journal);
        if (!outcome.Status.isEmpty()) JournalStatus(outcome.Status);
        doc.SetRefusal(outcome.Status.isEmpty() ? FailedFinishText() : outcome.Status);
        return;
    case RunVerdict::Fitted: {
        WriteJournal(outcome.Journal);
        const QString status = outcome.Status;
        const Extended relativeError = outcome.Statistics.RelativeError;
        doc.SetOutcome(std::move(outcome));
        if (view) view->SetRelativeErrorText(RelativeErrorText(relativeError));
        // The closing line has set the status; an untrustworthy result must not look like a clean one.
        if (!status.isEmpty()) JournalStatus(status);
        return;
    }
    }
}

namespace {
// The scratch of work: the document's where it runs on the window's thread, and otherwise the
// worker's own, which lives on its thread as long as the window, so that the pages of the largest
// tables stay mapped from one run to the next.
NumericsWorkspace& ScratchOf(NumericsWorkspace* borrowed)
{
    if (borrowed) return *borrowed;
    thread_local NumericsWorkspace own;
    return own;
}
} // namespace

Command<> RunApproximation(Document& doc, RunView* view, BackgroundWork* work)
{
    if (!view) co_return;
    ApproximationRequest request = RequestOf(doc, *view);
    // The worker owns its copy of the request and its own scratch; without a worker the run
    // borrows the document's.
    NumericsWorkspace* scratch = work ? nullptr : &doc.Workspace;
    auto run = Offload(work, WorkKind::Run, [request = std::move(request), scratch](const std::atomic<bool>& cancel) {
        ApproximationRequest r = request;
        r.Cancel = &cancel;
        return Approximate(r, ScratchOf(scratch));
    });
    ApproximationOutcome outcome = co_await run;
    PresentOutcome(doc, std::move(outcome), view);
}

Command<IndexScanResult> ScanIndexCommand(Document& doc, const RunView& view, BackgroundWork* work)
{
    const ApproximationRequest run = RequestOf(doc, view);
    if (run.NeedsSort || run.MethodRow < 0 || run.Table.size() < 3) {
        // The run's own refusal says what is missing; a scan could not fit any index either.
        ApproximationRequest probe = run;
        probe.IndexText = QStringLiteral("1");
        ApproximationOutcome refusal = Approximate(probe, doc.Workspace);
        if (!refusal.BoxText.isEmpty()) Modal().Message(refusal.BoxKind, refusal.BoxText, MessageButtons::Ok);
        IndexScanResult none;
        none.Status = IndexScanStatus::Refused;
        none.Reason = refusal.Status;
        co_return none;
    }
    IndexScanRequest request;
    request.Table = run.Table;
    request.MethodRow = run.MethodRow;
    request.ClassicArithmetic = run.ClassicArithmetic;
    request.EqualWeights = run.EqualWeights;
    NumericsWorkspace* scratch = work ? nullptr : &doc.Workspace;
    // The count of indices done goes to the busy bar, queued to the window's thread.
    request.Progress = work ? work->ProgressReporter() : std::function<void(int, int)>();
    auto scan = Offload(work, WorkKind::Run, [request = std::move(request), scratch](const std::atomic<bool>& cancel) {
        IndexScanRequest r = request;
        r.Cancel = &cancel;
        return ScanIndices(r, ScratchOf(scratch));
    });
    IndexScanResult result = co_await scan;
    if (result.Status == IndexScanStatus::Refused)
        Modal().Message(
            MessageKind::Warning,
            QCoreApplication::translate("ApproximationRun", " Подбор индекса ряда невыполним: %1.").arg(result.Reason),
            MessageButtons::Ok);
    co_return result;
}

void ReportStatistics(const ErrorStatistics& st, RunView* view)
{
    WriteJournal(StatisticsJournal(st));
    if (view) view->SetRelativeErrorText(RelativeErrorText(st.RelativeError));
}

PointTable SeriesGraph(Document& doc, int count)
{
    if (!doc.Result.IsFitted() || doc.Table.isEmpty() || count <= 0) return {};
    const Extended x0 = doc.Table.first().X;
    const Extended w = doc.Table.last().X - x0;
    PointTable pts(count);
    QVector<Extended> xs(count), ys(count);
    for (int i = 0; i < count; ++i) xs[i] = x0 + (w / count) * i;
    SeriesValues(doc.Result, xs.constData(), ys.data(), count, doc.Workspace);
    for (int i = 0; i < count; ++i) pts[i] = {xs[i], ys[i]};
    return pts;
}
