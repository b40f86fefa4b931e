/*
 * Passes the journal's lines straight to the text widget, and status text to the label if there is
 * one.
 */
#include "app/JournalView.h"
#include "app/JournalText.h"

#include <QLabel>

void TMemoReportView::Clear() { m_memo->clear(); }

void TMemoReportView::AppendLine(const QString& line) { m_memo->appendPlainText(line); }

QString TMemoReportView::Text() const { return m_memo->toPlainText(); }

void TMemoReportView::SetStatus(const QString& text)
{
    if (m_status) m_status->setText(text);
}
