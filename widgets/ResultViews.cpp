/*
 * Fills the method box at construction and later blanks the views of a result. The controls are
 * held by QPointer, which turns null when a control is destroyed, so they are tested before use.
 */
#include "widgets/ResultViews.h"
#include "model/Document.h"
#include "model/Journal.h"
#include "widgets/CheckListModel.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>

ResultViews::ResultViews(Document& document, QComboBox* methodBox, QWidget* tableGrid, StringGrid* coeffGrid,
                         QLabel* formulaText, CheckListModel* basisList)
    : m_document(document), m_methodBox(methodBox), m_tableGrid(tableGrid), m_coeffGrid(coeffGrid),
      m_formula(formulaText), m_basisList(basisList)
{
    if (m_methodBox) {
        // Clearing and filling the box changes its current index; the blocker keeps those signals
        // from slots that would take them for a user's choice.
        const QSignalBlocker block(m_methodBox);
        m_methodBox->clear();
        for (const MethodEntry& m : MethodTable) m_methodBox->addItem(MethodTitle(m));
        m_methodBox->setCurrentIndex(0);
    }
}

void ResultViews::ClearBasisList()
{
    if (!m_basisList) return;
    m_basisList->Clear();
}

void ResultViews::Reset()
{
    // Without the table grid nothing is blanked, not even the status text.
    if (!m_tableGrid) return;
    if (m_coeffGrid) {
        m_coeffGrid->SetRowCount(m_coeffGrid->FixedRows() + 1);
        for (int c = m_coeffGrid->FixedCols(); c < m_coeffGrid->ColCount(); ++c)
            m_coeffGrid->SetCell(c, m_coeffGrid->FixedRows(), QStringLiteral(" "));
    }
    if (m_formula) m_formula->setText(QStringLiteral(" "));
    ClearBasisList();
    // A status line about the old result ("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА") would speak for nothing now.
    JournalStatus(QString());
}
