#pragma once
// Telling the user about files: the overwrite question, a failed write or read in the journal
// and in a box, the characters a write had to replace, and the journal lines a load gathered.
// The files themselves are read and written in io/, which asks and tells nothing.
#include "io/ProjectFile.h"

#include <QString>
#include <QStringList>

// For an existing file, asks "ФАЙЛ: ... УЖЕ СУЩЕСТВУЕТ ... ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?";
// true when the file may be written (it does not exist, or the user said Yes).
// The question names shownName (default: the file name of path).
bool ConfirmOverwrite(const QString& path, const QString& shownName = QString());

// Writes, and tells the user of a failure (error box) or of replaced characters (warning box).
// With a failureFinish, a failure also closes the caller's journal block (see below).
bool SaveTextFileLinesReported(const QString& path, const QStringList& lines, const QString& failureFinish = QString());
// The telling part of it, for a write done elsewhere (off the window's thread): written, the
// failure's reason and the count of replaced characters as WriteTextFileLines gave them.
bool ReportWriteOutcome(const QString& path, bool written, const QString& error, int bad,
                        const QString& failureFinish = QString());
// A file that could not be read or written, inside an open journal block: the reason as a body
// line, the block closed with finish (which the status bar shows too), then the error box.
void ReportFileFailure(const QString& path, const QString& reason, bool writing, const QString& finish);

// Writes a load's gathered lines into the journal in order; only the last status line goes to
// the status bar too.
void ReplayJournal(const LoadJournal& journal);
