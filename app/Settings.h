#pragma once
#include <QByteArray>
// The program's remembered choices, in the user's settings store (organisation "Fitora",
// application "fitora"). Each reads and writes the store at once, so a choice survives a crash.
namespace Settings {

// The least-squares run in the classic arithmetic: normal equations in raw powers of X.
bool ClassicArithmetic();
void SetClassicArithmetic(bool on);
// The least-squares run with every point at the same weight.
bool EqualWeights();
void SetEqualWeights(bool on);
// The main window's last geometry (QWidget::saveGeometry); empty before the first exit.
QByteArray WindowGeometry();
void SetWindowGeometry(const QByteArray& geometry);

} // namespace Settings
