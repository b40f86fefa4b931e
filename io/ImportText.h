#pragma once
// Reading X/Y pairs from a plain text file, without widgets: the work of an import is done on
// a copy, so that a cancelled or unreadable import leaves the user's table alone.
#include "io/ProjectFile.h"
#include <optional>

// The separator choices of the import dialog, by item index.
enum class SeparatorKind { Paragraph = 0, Tab = 1, Semicolon = 2, Other = 3 };

// The separator of a one-line-per-point kind: TAB, ';' or the first character of the
// "other" text after trimming, a blank when that text holds only blanks or TABs; none for the
// paragraph kind or an empty "other" text.
std::optional<QChar> ImportSeparator(SeparatorKind kind, const QString& otherText);

// Cuts the X and Y fields from one line (both trimmed; what follows a second separator is
// ignored). Without a separator the whole line is one field. With a blank or a TAB as the
// separator, any run of blanks and TABs separates: columns are often aligned with several.
void SplitImportLine(const QString& line, std::optional<QChar> sep, QString& xText, QString& yText);

// Reads point n of points from one line. Fails without a journal line when a field is empty;
// a field that is not a number writes its line and leaves that coordinate 0.
bool ParseImportLine(int n, const QString& line, std::optional<QChar> sep, PointTable& points, LoadJournal& journal);

// What an import found. Only lines that hold a readable pair become points (two number lines
// for the paragraph kind); every other line is skipped and named in the journal, so a header,
// a blank line or a text at the end never turns into a (0, 0) point.
struct ImportRead {
    bool Read = false;   // at least three pairs: the points make a table
    int Pairs = 0;       // pairs in the lines in hand, also those past the largest table
    bool Cut = false;    // pairs or lines left out for the size of the largest table
    PointTable Points;   // the first pairs, at most MaxTablePoints
    LoadJournal Journal; // skipped lines (each of the first ten, then one summary), cuts
    int BadLines = 0;    // lines skipped
};
// fileLines is how many lines the file holds when only the first of them were built (enough
// for the largest table); negative means lines holds them all.
ImportRead ReadImportLines(const QStringList& lines, SeparatorKind kind, std::optional<QChar> sep,
                           qsizetype fileLines = -1);
// Skipped lines named one by one in the journal; the rest share one line.
constexpr int ImportSkipLinesShown = 10;
// The lines an import can use at most: two for each point of the largest table.
constexpr qsizetype MaxImportLines = 2 * qsizetype(MaxTablePoints);

// The journal line of an import cut to the largest table.
QString ImportCutText(int fileCount);
// The journal line of a file with more lines than were read.
QString ImportLinesCutText(qsizetype fileLines, qsizetype linesRead);
