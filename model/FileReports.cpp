/*
 * Asks before overwriting, reports failed or lossy writes, and replays the journal of a load.
 * Failures pass through ReportWriteOutcome, which picks a message box alone or a box together with
 * journal lines. SaveTextFileLinesReported writes the file and hands its result to that same
 * function, so other writers can share the reporting.
 */
#include "model/FileReports.h"
#include "io/FileError.h"
#include "io/TextFile.h"
#include "model/Journal.h"
#include "model/Modal.h"

#include <QCoreApplication>
#include <QFileInfo>

bool ConfirmOverwrite(const QString& path, const QString& shownName)
{
    if (!QFileInfo::exists(path)) return true;
    const QString q =
        QCoreApplication::translate("FileReports", "ФАЙЛ: %1\r\nУЖЕ СУЩЕСТВУЕТ\r\nПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?")
            .arg(ShownFileName(shownName.isEmpty() ? QFileInfo(path).fileName() : shownName));
    // Any answer but Yes counts as a refusal.
    return Modal().Message(MessageKind::Warning, q, MessageButtons::YesNo) == MessageAnswer::Yes;
}

namespace {
void ReportFailureLines(const QString& path, const QString& reason, bool writing, const QString& finish)
{
    QString line = FileErrorText(path, reason, writing);
    // The message box shows the text on several lines, but the journal takes it as one entry, so
    // the breaks become spaces.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    JournalLine(line);
    JournalFinish(finish);
}
} // namespace

// The journal is written before the box appears, so the failure is already on record while the
// user reads it.
void ReportFileFailure(const QString& path, const QString& reason, bool writing, const QString& finish)
{
    ReportFailureLines(path, reason, writing, finish);
    Modal().Message(MessageKind::Error, FileErrorText(path, reason, writing), MessageButtons::Ok);
}

bool SaveTextFileLinesReported(const QString& path, const QStringList& lines, const QString& failureFinish)
{
    QString error;
    int bad = 0;
    const bool written = WriteTextFileLines(path, lines, error, &bad);
    return ReportWriteOutcome(path, written, error, bad, failureFinish);
}

// An empty failureFinish means there is no journal run to close, so only the box is shown.
// Replaced characters bring a warning, but the result is still true because the file was written.
bool ReportWriteOutcome(const QString& path, bool written, const QString& error, int bad, const QString& failureFinish)
{
    if (!written) {
        if (failureFinish.isEmpty())
            Modal().Message(MessageKind::Error, FileErrorText(path, error, true), MessageButtons::Ok);
        else
            ReportFileFailure(path, error, true, failureFinish);
        return false;
    }
    if (bad > 0) {
        Modal().Message(
            MessageKind::Warning,
            //: %1 is the file's name, %2 the count of characters replaced
            QCoreApplication::translate(
                "FileReports",
                "Файл \"%1\" записан, но %2 симв. текста нет в кодировке Windows-1251:\r\nони заменены знаком \"?\".")
                .arg(ShownFileName(QFileInfo(path).fileName()), QString::number(bad)),
            MessageButtons::Ok);
    }
    return true;
}

// The first pass finds the last status entry, the second writes all entries in order. With status
// entries at 1 and 3, entry 1 goes out as a plain line and 3 sets the status bar; with none, -1
// matches no index.
void ReplayJournal(const LoadJournal& journal)
{
    // Only the last status line stays in the status bar, so only it is set there: a file of
    // 100,000 bad values would otherwise lay out the status label 100,000 times.
    qsizetype lastStatus = -1;
    for (qsizetype i = 0; i < journal.size(); ++i)
        if (journal[i].Status) lastStatus = i;
    for (qsizetype i = 0; i < journal.size(); ++i) {
        if (i == lastStatus)
            JournalStatusLine(journal[i].Text);
        else
            JournalLine(journal[i].Text);
    }
}
