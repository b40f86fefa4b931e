#pragma once
// The numbers of a result as the coefficient grid and the harmonics list show and copy them. The
// views keep the numbers (implicitly shared with the result, never copied) and make a text only
// when its row is shown: a result of 32,768 harmonics is on screen at once.
#include "core/Types.h"
#include "numerics/Series.h"
#include <QList>
#include <QString>

struct CoefficientTable {
    bool LeastSquares = false;
    QList<Extended> Coeffs;    // least squares: A0 ... An
    QList<Harmonic> Harmonics; // Fourier: harmonics 0 ... n

    // The coefficients of a fitted series; an empty table for none.
    static CoefficientTable Of(const FittedSeries& series);
    qsizetype Rows() const { return LeastSquares ? Coeffs.size() : Harmonics.size(); }
    // The value in a column (1 An, 2 Bn, 3 Cn, 4 Pn) of a row; a least-squares row has only An.
    bool HasValue(int col) const { return col == 1 || (!LeastSquares && col >= 2 && col <= 4); }
    Extended Value(qsizetype row, int col) const;
};

// The coefficient grid: columns n, An, Bn, Cn, Pn, the first one fixed.
constexpr int kCoeffGridColumns = 5;
QString CoeffGridHeader(int col);
// A cell below the header: the index, then each value in the general format; a column without a
// value holds one blank.
QString CoeffGridText(const CoefficientTable& t, qsizetype row, int col);

// The harmonics list: columns n, An, Bn, the values in the exponent-6 format.
constexpr int kBasisListColumns = 3;
QString BasisListHeader(int col);
// A least-squares row has no Bn text at all.
QString BasisListText(const CoefficientTable& t, qsizetype row, int col);

// The clipboard's text of some rows (in the order given) and columns: a header row of
// the trimmed column titles, then one line per row, cells separated by TAB, each line ending in
// LF. Values carry 21 significant digits with the separator sep, so that every 80-bit value reads
// back exactly; columns in the grid's numbering (0 n, 1 An, 2 Bn, 3 Cn, 4 Pn).
QString CoefficientsCopyText(const CoefficientTable& t, const QList<qsizetype>& rows, const QList<int>& cols,
                             QChar sep);
