#pragma once
// Text files on disk are Windows-1251 with CR LF line ends; inside they are Unicode lines.
#include "io/FileError.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// The largest file the program reads; anything bigger cannot be a table or a text of ours.
constexpr qint64 MaxTextFileBytes = 256ll * 1024 * 1024;
// The longest line kept whole. No line of ours comes near it (a number has at most 4,096
// characters, the description field holds 32,767); a longer line keeps its first bytes and ends
// in "…", so that one enormous line costs neither the memory nor the time of its length.
constexpr qsizetype MaxTextLineBytes = 1 << 20;

QString DecodeCp1251(const QByteArray& bytes);
// Characters that Windows-1251 cannot hold become '?'; their count goes to *unmappable.
QByteArray EncodeCp1251(const QString& text, int* unmappable = nullptr);

// Bytes decoded and split into lines: CR, LF and CR LF each end a line, a final terminator adds
// no empty line, LF CR is two ends; a NUL stays in its line as U+0000. Only the first maxLines
// lines are built (all when negative); totalLines receives how many the text holds.
QStringList BytesToLines(const QByteArray& bytes, qsizetype maxLines = -1, qsizetype* totalLines = nullptr);
// Every line followed by CR LF, encoded.
QByteArray LinesToBytes(const QStringList& lines, int* unmappable = nullptr);

// Reads a plain file of at most MaxTextFileBytes, building at most maxLines lines (all when
// negative) and counting them all into totalLines. On failure returns false with the reason,
// in Russian, in error; a FIFO, a device or a folder is refused without waiting.
bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error, qsizetype maxLines = -1,
                       qsizetype* totalLines = nullptr);
// Writes the whole file atomically (beside, synced, then renamed over it): a failed write,
// sync or rename is reported and leaves the old file byte for byte.
bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error, int* unmappable = nullptr);
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString& error);

// The name rule of the save dialogs: the chosen name trimmed, and the extension (".txt",
// ".tf1", ".jpg") appended unless the name already ends in it, in any letter case.
QString NameWithExtension(const QString& chosen, const QString& extension);
// The box text for a file that could not be read or written.
QString FileErrorText(const QString& path, const QString& reason, bool writing);
