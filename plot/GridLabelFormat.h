#pragma once
// The labels of grid lines. The format is the user's printf-like text; it never reaches the C
// library itself: one conversion of a real is parsed out of it and rebuilt before use.
#include "core/ExtendedReal.h"
#include <QString>

// The label of a grid value: a printf-style format with one real argument, the locale's
// decimal separator. An empty format gives an empty label.
QString FormatGridValue(const QString& format, Extended v);

// The format with the precision of its fixed-point conversion raised, when needed, so that
// values `step` apart print differently; other formats are returned as they are.
QString GridFormatForStep(const QString& format, Extended step);
