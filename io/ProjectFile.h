#pragma once
// The project file (.tf1) and the point texts, without widgets: what a load would do is worked
// out here in full, on a copy, so that the caller changes nothing until it applies the result.
#include "core/Types.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Journal lines gathered by a read, replayed in order by the caller.
struct LoadJournalEntry {
    bool Status = false; // JournalStatusLine (journal and status bar); else JournalLine
    QString Text;
};
using LoadJournal = QList<LoadJournalEntry>;
// Writes the gathered lines to the journal, in order.

// One coordinate of point n read from a text. On failure value becomes 0 and message gets the
// journal line ("X" or "Y" in axis). Returns whether the text was a number.
bool ReadPointValue(int n, const QString& text, Axis axis, Extended& value, QString* message);
// What the table shows for a value that could not be read: "ERR[" and the text as read, "]".
QString UnreadValueText(const QString& text);

// Sorting and order of a table.
bool PointsSortedByX(const PointTable& points);
// Ascending by X; equal X keep their order, as the editor's bubble sort leaves them.
void SortPointsByX(PointTable& points);

// Whether a file name is a project's: it ends in ".tf1", in any case.
inline bool IsProjectFileName(const QString& name) { return name.endsWith(QLatin1String(".tf1"), Qt::CaseInsensitive); }

// " Fitora: " + the file name without its directory, or + " NoName".
QString ProjectCaption(const QString& projectFileName);

// The first line of a project, and the name of the description line.
extern const QString ProjectKeyLine;  // "PROGRAMM=FITORA02"
extern const QString ProjectDescName; // "PROJECT"
constexpr int MinProjectLines = 8;    // two key lines and three points
constexpr int MinProjectPoints = 3;
// The most lines whose points a 16-bit counter can number: 2 + 2 * 65535 + an unpaired one.
constexpr int MaxProjectLines = 2 + 2 * MaxTablePoints + 1;

// Name and value of a name=value line: split at the first '='; no '=' gives an empty name.
QString LineName(const QString& line);
QString LineValue(const QString& line);

// Checks the first two lines; a refusal adds its journal line.
bool VerifyProjectHeader(const QStringList& lines, LoadJournal& journal);
// Checks that lines i and i + 1 are an X line and a Y line for point n; badSoFar picks the
// long or the short form of the refusal line.
bool VerifyXYFormatTF1(const QStringList& lines, int i, int n, int badSoFar, LoadJournal& journal);

// Marks of a value a load could not read (its point holds 0 for it).
constexpr uint8_t UnreadX = 1;
constexpr uint8_t UnreadY = 2;

// Everything a load of these lines would change.
struct ProjectRead {
    enum LoadVerdict { Accepted, TooFewLines, BadKeys, TooManyPoints, TooFewPoints };
    LoadVerdict Verdict = TooFewLines;
    QString Description;
    PointTable Points;       // one point per accepted X/Y pair, no more
    QVector<QString> XTexts; // the cell texts: the value as written or "ERR[...]"
    QVector<QString> YTexts;
    QVector<uint8_t> Unread; // per point: UnreadX | UnreadY for a value that was not a number
    LoadJournal Journal;     // body lines, in the order the load writes them
    int BadLines = 0;        // lines skipped as not an X/Y pair, a last line left without its pair too
    int BadValues = 0;       // values that were not numbers
    int LostLines = 0;       // lines of the file that no point holds: a save would drop them
    bool IsAccepted() const { return Verdict == Accepted; }
};
// fileLines is how many lines the file holds when only the first of them were built (a file
// longer than MaxProjectLines is refused by its count); negative means lines holds them all.
ProjectRead ReadProjectLines(const QStringList& lines, qsizetype fileLines = -1);

// The lines of a project file; numbers in the general format with the given separator. Line
// breaks and NUL in the description become blanks: the file holds it on one line.
QStringList ProjectFileLines(const QString& description, const PointTable& points, QChar decimalSep);
// The journal line of a load refused for its size.
QString TooManyPointsText(qsizetype lineCount);
