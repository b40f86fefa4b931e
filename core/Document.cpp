/*
 * Holds the fixed table that ties each series family and basis to its title and formula text, four
 * least-squares rows and then Fourier, plus a thin entry point for parsing numbers. The row count
 * is part of the type declared in the header, so adding a row means changing both places.
 */
#include "core/Document.h"
#include "core/NumberText.h"

// The final letter of the least-squares titles is the Cyrillic capital Ha; the formulas use Latin X.
const std::array<MethodEntry, 5> MethodTable = {{
    {SeriesFamily::LeastSquares, Basis::Power, u"Метод наименьших квадратов для степенного ряда от Х",
     u" Un = An * ( X ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Inverse, u"Метод наименьших квадратов для степенного ряда от (1 / Х )",
     u" Un = An * (( 1 / X ) ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Exp, u"Метод наименьших квадратов для степенного ряда от Exp ( Х )",
     u" Un = An * Exp ( n * X )"},
    {SeriesFamily::LeastSquares, Basis::Ln, u"Метод наименьших квадратов для степенного ряда от Ln ( Х )",
     u" Un = An * ( Ln ( X ) ^ n )"},
    {SeriesFamily::Fourier, Basis::Fourier, u"Разложение в ряд Фурье по Sin и Cos на интервале Period = X кон - X нач.",
     u" Un =  An * Sin ( n * ( 2 * Pi / Period ) * X ) + Bn * Cos ( n * ( 2 * Pi / Period ) * X )"},
}};

// Adds no rules of its own: which text is accepted, and what value holds after a false return, is
// decided entirely by ParseFloatText.
bool TextToFloat(const QString& text, Extended& value) { return ParseFloatText(text, value); }
