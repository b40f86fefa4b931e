#pragma once
// The journal: the running log of every operation, shown on the page "Журнал ".
#include "model/Modal.h"
#include <QString>
#include <QStringList>

// What the journal writes to: the multi-line view and the status-bar message panel.
// The main window hands the real widgets over; tests and benchmarks use JournalLines.
class JournalSink {
public:
    virtual ~JournalSink() = default;
    virtual void Clear() = 0;
    virtual void AppendLine(const QString& line) = 0;
    virtual QString Text() const = 0; // the whole view, lines joined by '\n'
    virtual void SetStatus(const QString& text) = 0;
};

// A journal view in memory.
class JournalLines final : public JournalSink {
public:
    QStringList Lines;
    QString Status;
    void Clear() override { Lines.clear(); }
    void AppendLine(const QString& line) override { Lines.append(line); }
    QString Text() const override { return Lines.join(QLatin1Char('\n')); }
    void SetStatus(const QString& text) override { Status = text; }
};

void SetJournalSink(JournalSink* view);
// The view the journal writes to now; null when there is none.
JournalSink* JournalSinkInUse();
void JournalOpen();
void JournalTitle(const QString& text);
void JournalFinish(const QString& text);
void JournalLine(const QString& text);
void JournalStatusLine(const QString& text);
// The status-bar message alone, no journal line: what the user must see after a block's close.
void JournalStatus(const QString& text);
void JournalError(const QString& text);
// Offers the project's name with ".txt" beside the project (no name for a table without a file).
void SaveJournalAs(FileDialogState& saveDialog, const QString& projectFile = QString());
void JournalRule(const QString& piece, int count);
void JournalStampedRule(const QString& piece, int count);

// Name rule of the journal save: trimmed, ".txt" appended unless it ends in ".TXT" (any case).
QString JournalFileName(const QString& chosen);
