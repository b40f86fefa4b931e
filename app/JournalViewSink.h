#pragma once
// The journal's view on the page "Журнал ": its lines go straight into the journal's text
// view, which keeps them as a list and paints only the rows in sight.
#include "model/Journal.h"

class QLabel;
class JournalText;

class JournalViewSink final : public JournalSink {
public:
    JournalViewSink(JournalText* memo, QLabel* status) : m_memo(memo), m_status(status) {}
    void Clear() override;
    void AppendLine(const QString& line) override;
    QString Text() const override;
    void SetStatus(const QString& text) override;

private:
    JournalText* m_memo;
    QLabel* m_status;
};
