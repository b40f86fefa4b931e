#include "app/Settings.h"

#include <QSettings>

namespace {

// Keys of the store; constant.
const QString kClassicArithmetic = QStringLiteral("LeastSquares/ClassicArithmetic");
const QString kEqualWeights = QStringLiteral("LeastSquares/EqualWeights");
const QString kWindowGeometry = QStringLiteral("Window/Geometry");

bool Read(const QString& key) { return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(key, false).toBool(); }

void Write(const QString& key, bool on) { QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(key, on); }

} // namespace

namespace Settings {

bool ClassicArithmetic() { return Read(kClassicArithmetic); }
void SetClassicArithmetic(bool on) { Write(kClassicArithmetic, on); }
bool EqualWeights() { return Read(kEqualWeights); }
void SetEqualWeights(bool on) { Write(kEqualWeights, on); }
QByteArray WindowGeometry()
{
    return QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).value(kWindowGeometry).toByteArray();
}
void SetWindowGeometry(const QByteArray& geometry)
{
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).setValue(kWindowGeometry, geometry);
}

} // namespace Settings
