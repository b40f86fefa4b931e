#include "app/Settings.h"

#include <QSettings>

namespace {

// Keys of the store; constant.
const QString kClassicArithmetic = QStringLiteral("LeastSquares/ClassicArithmetic");
const QString kEqualWeights = QStringLiteral("LeastSquares/EqualWeights");
const QString kWindowGeometry = QStringLiteral("Window/Geometry");
const QString kRecentFiles = QStringLiteral("Files/Recent");
const QString kOpenFolder = QStringLiteral("Files/OpenFolder");
const QString kSaveFolder = QStringLiteral("Files/SaveFolder");

QString ReadText(const QString& key)
{
    return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(key).toString();
}
void WriteText(const QString& key, const QString& text)
{
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(key, text);
}

bool Read(const QString& key)
{
    return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(key, false).toBool();
}

void Write(const QString& key, bool on)
{
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(key, on);
}

} // namespace

namespace Settings {

bool ClassicArithmetic() { return Read(kClassicArithmetic); }
void SetClassicArithmetic(bool on) { Write(kClassicArithmetic, on); }
bool EqualWeights() { return Read(kEqualWeights); }
void SetEqualWeights(bool on) { Write(kEqualWeights, on); }
QString OpenFolder() { return ReadText(kOpenFolder); }
void SetOpenFolder(const QString& folder) { WriteText(kOpenFolder, folder); }
QString SaveFolder() { return ReadText(kSaveFolder); }
void SetSaveFolder(const QString& folder) { WriteText(kSaveFolder, folder); }
QStringList RecentFiles()
{
    QStringList files =
        QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(kRecentFiles).toStringList();
    files.removeAll(QString());
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    return files;
}
void AddRecentFile(const QString& path)
{
    if (path.isEmpty()) return;
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(kRecentFiles, files);
}
void RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(kRecentFiles, files);
}
QByteArray WindowGeometry()
{
    return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(kWindowGeometry).toByteArray();
}
void SetWindowGeometry(const QByteArray& geometry)
{
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(kWindowGeometry, geometry);
}

} // namespace Settings
