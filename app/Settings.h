#pragma once
#include "model/InterfaceLanguage.h"

#include <QByteArray>
#include <QStringList>
// The program's remembered choices, in the user's settings store (organisation "Fitora",
// application "fitora"). Each reads and writes the store at once, so a choice survives a crash.
namespace Settings {

// The least-squares run in the classic arithmetic: normal equations in raw powers of X.
bool ClassicArithmetic();
void SetClassicArithmetic(bool on);
// The least-squares run with every point at the same weight.
bool EqualWeights();
void SetEqualWeights(bool on);
// The projects opened or saved last, the newest first, at most RecentFileCount.
constexpr int RecentFileCount = 8;
QStringList RecentFiles();
// Puts path at the head of the list (once).
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);
// The folders the open and the save dialogs were last used in; empty at first.
QString OpenFolder();
void SetOpenFolder(const QString& folder);
QString SaveFolder();
void SetSaveFolder(const QString& folder);
// The main window's last geometry (QWidget::saveGeometry); empty before the first exit.
QByteArray WindowGeometry();
void SetWindowGeometry(const QByteArray& geometry);

// The language chosen in the menu "Язык / Language"; Russian until one is chosen.
InterfaceLanguage Language();
void SetLanguage(InterfaceLanguage language);

} // namespace Settings
