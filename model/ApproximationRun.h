#pragma once
// The command "Аппроксимировать" in the window: the request from the index text, the method and
// the document, the run on the worker, and its outcome presented: the journal block and the boxes
// it words, the index proposed in the field, and the result handed to the document, whose views
// show it. No widgets here: what is read from and put into the window goes through RunView.
#include "model/Approximation.h"
#include "model/CoefficientTexts.h"
#include "model/IndexScan.h"
#include "model/Command.h"
#include "model/Document.h"

#include <QString>

class BackgroundWork;

// What the run reads and fills outside the journal and the document: the index edit, the method
// list, and the text next to the label "Интегральная относительная ошибка аппроксимации в (%)".
class RunView {
public:
    virtual ~RunView() = default;
    virtual void SetRelativeErrorText(const QString& text) = 0;
    virtual QString IndexText() const { return {}; }
    virtual void SetIndexText(const QString&) {}
    // Selected row of the method list; -1 when none.
    virtual int MethodIndex() const { return -1; }
};

// The request of the command on the document as the view shows it.
ApproximationRequest RequestOf(const Document& doc, const RunView& view);
// Shows an outcome: its boxes and journal block, the index it proposes, and its result (or the
// loss of the result shown before) in the document. A cancelled run shows nothing.
void PresentOutcome(Document& doc, ApproximationOutcome outcome, RunView* view);
// The command "Аппроксимировать": the run on work (right here without one), then its outcome.
// The view must outlive the command.
Command<> RunApproximation(Document& doc, RunView* view, BackgroundWork* work = nullptr);

// The command "Подобрать индекс ряда": every index of the method the view shows, scanned on work
// (right here without one) and stoppable there. A table the run would refuse is refused with the
// run's box; the result says how the scan ended. The view must outlive the command.
Command<IndexScanResult> ScanIndexCommand(Document& doc, const RunView& view, BackgroundWork* work = nullptr);

// The eleven lines of the statistics block in the journal and the relative-error text.
void ReportStatistics(const ErrorStatistics& st, RunView* view);
// Recomputes the series curve at count points from X(first) of the document's result.
PointTable SeriesGraph(Document& doc, int count);
