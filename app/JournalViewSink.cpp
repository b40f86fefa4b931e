/*
 * Hands journal lines directly to the text view and status messages to a label, which may be null.
 */
#include "app/JournalViewSink.h"
#include "app/JournalText.h"

#include <QLabel>

void JournalViewSink::Clear() { m_memo->clear(); }

void JournalViewSink::AppendLine(const QString& line) { m_memo->appendPlainText(line); }

QString JournalViewSink::Text() const { return m_memo->toPlainText(); }

void JournalViewSink::SetStatus(const QString& text)
{
    if (m_status) m_status->setText(text);
}
