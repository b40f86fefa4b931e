#pragma once
// The journal's view on the page "Журнал ": lines are collected and handed to the text
// view in one go when the event loop next runs (or when the text is read), so a long
// report costs one layout pass instead of one per line.
#include "core/Journal.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;

class TMemoReportView final : public TReportView {
public:
    TMemoReportView(QPlainTextEdit* memo, QLabel* status) : m_memo(memo), m_status(status) {}
    void Clear() override;
    void AppendLine(const QString& line) override;
    QString Text() const override;
    void SetStatus(const QString& text) override;
    void Flush() const;

private:
    QPlainTextEdit* m_memo;
    QLabel* m_status;
    mutable QStringList m_pending;
    mutable bool m_scheduled = false;
};
