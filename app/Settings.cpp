/*
 * Gives typed access to the remembered choices: the getters and setters pass a key to Value and
 * SetValue, which open the store for that one call. Nothing is cached here between calls. The
 * functions that change the recent files read the whole list through RecentFiles, alter it and
 * write it back.
 */
#include "app/Settings.h"

#include <QSettings>

namespace {

// Keys of the store; constant.
const QString kClassicArithmetic = QStringLiteral("LeastSquares/ClassicArithmetic");
// The key strings are the stored format: after a rename, reads miss the old entry and return the
// fallback, so the user's earlier choice is lost.
const QString kEqualWeights = QStringLiteral("LeastSquares/EqualWeights");
const QString kWindowGeometry = QStringLiteral("Window/Geometry");
const QString kRecentFiles = QStringLiteral("Files/Recent");
const QString kOpenFolder = QStringLiteral("Files/OpenFolder");
const QString kSaveFolder = QStringLiteral("Files/SaveFolder");
const QString kLanguage = QStringLiteral("Interface/Language");

// Every read and write opens the store afresh, so a choice is written at once.
QVariant Value(const QString& key, const QVariant& fallback = {})
{
    return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(key, fallback);
}
void SetValue(const QString& key, const QVariant& value)
{
    // The temporary QSettings is destroyed at the end of this statement, and its destructor writes
    // pending changes out.
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(key, value);
}

} // namespace

namespace Settings {

InterfaceLanguage Language()
{
    // A missing key reads as an empty string; a code for which LanguageOfCode returns no value
    // gives Russian.
    return LanguageOfCode(Value(kLanguage).toString()).value_or(InterfaceLanguage::Russian);
}
void SetLanguage(InterfaceLanguage language) { SetValue(kLanguage, LanguageCode(language)); }
bool ClassicArithmetic() { return Value(kClassicArithmetic, false).toBool(); }
void SetClassicArithmetic(bool on) { SetValue(kClassicArithmetic, on); }
bool EqualWeights() { return Value(kEqualWeights, false).toBool(); }
void SetEqualWeights(bool on) { SetValue(kEqualWeights, on); }
QString OpenFolder() { return Value(kOpenFolder).toString(); }
void SetOpenFolder(const QString& folder) { SetValue(kOpenFolder, folder); }
QString SaveFolder() { return Value(kSaveFolder).toString(); }
void SetSaveFolder(const QString& folder) { SetValue(kSaveFolder, folder); }
QStringList RecentFiles()
{
    QStringList files = Value(kRecentFiles).toStringList();
    // Blank entries go before the cut, so that they take none of the eight places.
    files.removeAll(QString());
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    return files;
}
void AddRecentFile(const QString& path)
{
    if (path.isEmpty()) return;
    QStringList files = RecentFiles();
    // Removing path first moves a known file to the head without a duplicate. With eight files
    // stored, reopening one leaves seven and then eight again; a new one makes nine, and the cut
    // drops the oldest.
    files.removeAll(path);
    files.prepend(path);
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    SetValue(kRecentFiles, files);
}
void RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    SetValue(kRecentFiles, files);
}
QByteArray WindowGeometry() { return Value(kWindowGeometry).toByteArray(); }
void SetWindowGeometry(const QByteArray& geometry) { SetValue(kWindowGeometry, geometry); }

} // namespace Settings
