#pragma once
// Text files on disk are Windows-1251 with CR LF line ends; inside they are Unicode lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The largest file the program reads; anything bigger cannot be a table or a text of ours.
constexpr qint64 MaxTextFileBytes = 256ll * 1024 * 1024;

QString DecodeCp1251(const QByteArray& bytes);
// Characters that Windows-1251 cannot hold become '?'; their count goes to *unmappable.
QByteArray EncodeCp1251(const QString& text, int* unmappable = nullptr);

// CR, LF and CR LF each end a line; a final terminator adds no empty line; LF CR is two ends.
QStringList SplitTextLines(const QString& text);
// Bytes up to the first NUL, decoded and split.
QStringList BytesToLines(const QByteArray& bytes);
// Every line followed by CR LF, encoded.
QByteArray LinesToBytes(const QStringList& lines, int* unmappable = nullptr);

// Reads the whole file. On failure returns false with the system's reason in error.
bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error);
// Writes the whole file atomically (beside, then rename): a failed write leaves the old file.
bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error,
                        int* unmappable = nullptr);
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString& error);

// The name rule of the save dialogs: the chosen name trimmed, and the extension (".txt",
// ".tf1", ".jpg") appended unless the name already ends in it, in any letter case.
QString NameWithExtension(const QString& chosen, const QString& extension);
// For an existing file, asks "ФАЙЛ: ... УЖЕ СУЩЕСТВУЕТ ... ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?";
// true when the file may be written (it does not exist, or the user said Yes).
// The question names shownName (default: the file name of path).
bool ConfirmOverwrite(const QString& path, const QString& shownName = QString());

// Writes, and tells the user of a failure (error box) or of replaced characters (warning box).
bool SaveTextFileLinesReported(const QString& path, const QStringList& lines);
// The box text for a file that could not be read or written.
QString FileErrorText(const QString& path, const QString& reason, bool writing);
