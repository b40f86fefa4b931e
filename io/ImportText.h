#pragma once
// Reading X/Y pairs from a plain text file, without widgets: the work of an import is done on
// a copy, so that a cancelled or unreadable import leaves the user's table alone.
#include "io/ProjectFile.h"
#include <optional>

// The separator choices of the import dialog, by item index.
enum class TImportKind { Paragraph = 0, Tab = 1, Semicolon = 2, Other = 3 };

// The separator of a one-line-per-point kind: TAB, ';' or the first character of the
// "other" text after trimming; none for the paragraph kind or a blank "other" text.
std::optional<QChar> ImportSeparator(TImportKind kind, const QString& otherText);

// Cuts the X and Y fields from one line (both trimmed; what follows a second separator is
// ignored). Without a separator the whole line is one field.
void SplitImportLine(const QString& line, std::optional<QChar> sep, QString& xText, QString& yText);

// Reads point n of points from one line. Fails without a journal line when a field is empty;
// a field that is not a number writes its line and leaves that coordinate 0.
bool ParseImportLine(int n, const QString& line, std::optional<QChar> sep, TGraphArr& points, TJournal& journal);

struct TImportRead {
    bool Read = false;           // enough lines for three points: the points were read
    int FileCount = 0;           // points the file holds (lines, or lines div 2)
    bool Cut = false;            // more than a table can hold: only the first ones were read
    TGraphArr Points;
    TJournal Journal;            // lines written while reading, in order
    int BadLines = 0;
};
// fileLines is how many lines the file holds when only the first of them were built (enough
// for the largest table); negative means lines holds them all.
TImportRead ReadImportLines(const QStringList& lines, TImportKind kind, std::optional<QChar> sep,
                            qsizetype fileLines = -1);
// The lines an import can use at most: two for each point of the largest table.
constexpr qsizetype MaxImportLines = 2 * qsizetype(MaxTablePoints);

// The journal line of an import cut to the largest table.
QString ImportCutText(int fileCount);
