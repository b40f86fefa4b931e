#include "widgets/ResultViews.h"
#include "core/Document.h"
#include "core/Journal.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

namespace {
// The window's document and controls, handed over once by InitResultViews.
Document* g_document = nullptr;
QPointer<QComboBox> g_methodBox;
QPointer<QWidget> g_tableGrid;
QPointer<TStringGrid> g_coeffGrid;
QPointer<QLabel> g_formula;
QPointer<QTreeWidget> g_basisList;
// Set once by the main window (SetResultResetHook): the result views only it holds.
std::function<void()> g_resetHook;
} // namespace

const QString StaleResultText = QStringLiteral("Результат не соответствует таблице: выполните аппроксимацию заново");

void SetResultResetHook(std::function<void()> hook) { g_resetHook = std::move(hook); }

void InitResultViews(Document* document, QComboBox* methodBox, QWidget* tableGrid, TStringGrid* coeffGrid, QLabel* formulaText,
                  QTreeWidget* basisList)
{
    g_document = document;
    g_methodBox = methodBox;
    g_tableGrid = tableGrid;
    g_coeffGrid = coeffGrid;
    g_formula = formulaText;
    g_basisList = basisList;
    if (g_methodBox) {
        const QSignalBlocker block(g_methodBox);
        g_methodBox->clear();
        for (const TSelectorData& m : MethodTable) g_methodBox->addItem(QString::fromUtf16(m.Title));
        g_methodBox->setCurrentIndex(0);
    }
}

void ClearBasisList()
{
    if (!g_basisList) return;
    g_basisList->clear();
    if (g_document) g_document->Ticked.clear();
}

void ResetResults()
{
    if (!g_tableGrid) return;
    if (g_coeffGrid) {
        g_coeffGrid->SetRowCount(g_coeffGrid->FixedRows() + 1);
        for (int c = g_coeffGrid->FixedCols(); c < g_coeffGrid->ColCount(); ++c)
            g_coeffGrid->SetCell(c, g_coeffGrid->FixedRows(), QStringLiteral(" "));
    }
    if (g_formula) g_formula->setText(QStringLiteral(" "));
    if (g_document) {
        g_document->Result = FittedSeries{};
        g_document->SeriesCurve.clear();
        g_document->ErrorCurve.clear();
        g_document->Statistics = TErrorStatistics{};
        g_document->Spectrum.clear();
        g_document->ResultStale = false;
    }
    ClearBasisList();
    if (g_resetHook) g_resetHook();
    // A status line about the old result ("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА") would speak for nothing now.
    ReportStatus(QString());
}
