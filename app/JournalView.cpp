#include "app/JournalView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

void TMemoReportView::Flush() const
{
    if (m_pending.isEmpty()) return;
    const QString block = m_pending.join(QLatin1Char('\n'));
    m_pending.clear();
    m_memo->appendPlainText(block);
}

void TMemoReportView::Clear()
{
    m_pending.clear();
    m_memo->clear();
}

void TMemoReportView::AppendLine(const QString& line)
{
    m_pending.append(line);
    if (!m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, m_memo, [this] {
            m_scheduled = false;
            Flush();
        });
    }
}

QString TMemoReportView::Text() const
{
    Flush();
    return m_memo->toPlainText();
}

void TMemoReportView::SetStatus(const QString& text)
{
    if (m_status) m_status->setText(text);
}
