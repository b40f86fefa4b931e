#pragma once
// Number texts: every real that becomes text, and every text that becomes a real.
#include "core/ExtendedReal.h"
#include <QString>

// General format: 15 significant digits, halves away from zero, trailing zeros dropped,
// scientific form when the decimal exponent is above 15 or below -3; INF, -INF, NAN.
QString FloatToText(Extended v);                             // locale separator
QString FloatToText(Extended v, QChar sep, int digits = 15); // digits 1..36, others clamped

QString IntToText(long long v);

// Report formats of the approximation run.
QString FloatToFixed7(Extended v); // "0.5000000"; >= 1e14 -> general with 14 digits
QString FloatToExp6(Extended v);   // "1.23456E+2"
// The widest texts the general and the exponent-6 formats can produce with the separator sep:
// sign, every digit, and a four-digit exponent ("-8,88888888888888E-8888"). Columns sized to them
// never cut a number.
QString WidestGeneralText(QChar sep);
QString WidestExp6Text(QChar sep);

// Parses a number typed or read by the user (point or comma as separator).
// On failure returns false and leaves value untouched.
bool ParseFloatText(const QString& text, Extended& value);
// The tolerant parser for every number the user types or a file holds.
inline bool TextToFloat(const QString& text, Extended& value) { return ParseFloatText(text, value); }

// Whether appending characters to text can still give a text ParseFloatText accepts: true for
// every accepted text and for unfinished ones such as "", "-", "+", ".", "1e", "1,5E-".
// The cell editor lets these through while the user types and refuses the rest at once.
bool CanBecomeFloatText(const QString& text);

// Removes characters with codes 0..32 from both ends.
QString TrimControl(const QString& s);
