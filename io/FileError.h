#pragma once
// How a file failure is told to the user: the common causes in the program's own words, with
// the system's text kept in parentheses so that nothing it said is lost.
#include <QString>

// The reason for a system error number: "Нет места на диске (No space left on device)".
QString SystemErrorText(int error);
// The reasons the program gives of its own, without a system error.
QString NotRegularFileText(); // a FIFO, a device or a socket
QString FileTooLargeText(qint64 limitBytes);
QString OutOfMemoryText(const QString& path);

// A file name or path as it may be shown or written into a line of text: control characters
// (a CR, LF or TAB typed into a name) become blanks, so that they can neither break a journal
// or file line nor hide part of the name.
QString ShownFileName(const QString& name);

// A quoted piece of a file's text, cut to the first maxChars characters with "…" after them:
// a bad value of a hundred megabytes must not be copied into the journal, the status or a cell.
// A NUL in it becomes a blank.
QString QuotedText(const QString& text, qsizetype maxChars = 200);
