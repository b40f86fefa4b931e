/*
 * Turns the numbers of a fitted series into cell texts for two views and the clipboard. The table
 * takes the list its family fills, and each text function builds from it on demand. Column 0 is
 * the row number itself; the other columns ask HasValue before Value, which checks neither row nor
 * column.
 */
#include "model/CoefficientTexts.h"
#include "core/NumberText.h"

CoefficientTable CoefficientTable::Of(const FittedSeries& series)
{
    CoefficientTable t;
    if (series.Family == SeriesFamily::LeastSquares) {
        t.LeastSquares = true;
        t.Coeffs = series.Coeffs;
    } else if (series.Family == SeriesFamily::Fourier) {
        t.Harmonics = series.Harmonics;
    }
    // A series of neither family leaves both lists empty, so Rows gives 0.
    return t;
}

Extended CoefficientTable::Value(qsizetype row, int col) const
{
    // The column is ignored here: without HasValue first, a Bn cell would repeat An.
    if (LeastSquares) return Coeffs[row];
    const Harmonic& h = Harmonics[row];
    switch (col) {
    case 1: return h.A;
    case 2: return h.B;
    case 3: return h.C;
    default: return h.P;
    }
}

QString CoeffGridHeader(int col)
{
    static const char16_t* const titles[kCoeffGridColumns] = {u" n", u" An", u" Bn", u" Cn", u" Pn"};
    return col >= 0 && col < kCoeffGridColumns ? QString::fromUtf16(titles[col]) : QString();
}

QString CoeffGridText(const CoefficientTable& t, qsizetype row, int col)
{
    if (col == 0) return IntToText(row);
    return t.HasValue(col) ? FloatToText(t.Value(row, col)) : QStringLiteral(" ");
}

QString BasisListHeader(int col)
{
    static const char16_t* const titles[kBasisListColumns] = {u" n", u"An", u"Bn"};
    return col >= 0 && col < kBasisListColumns ? QString::fromUtf16(titles[col]) : QString();
}

QString BasisListText(const CoefficientTable& t, qsizetype row, int col)
{
    if (col == 0) return IntToText(row);
    return t.HasValue(col) ? FloatToExp6(t.Value(row, col)) : QString();
}

QString CoefficientsCopyText(const CoefficientTable& t, const QList<qsizetype>& rows, const QList<int>& cols,
                             QChar sep)
{
    const QChar tab(u'\t'), lf(u'\n');
    QString out;
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (i > 0) out += tab;
        out += CoeffGridHeader(cols[i]).trimmed();
    }
    out += lf;
    const auto line = [&](qsizetype row) {
        for (qsizetype i = 0; i < cols.size(); ++i) {
            if (i > 0) out += tab;
            const int col = cols[i];
            // A column without a value still keeps its tab, so cells stay under their titles:
            // least-squares row 2 with columns 0, 1, 2 gives "2", tab, A2, tab, LF.
            if (col == 0)
                out += IntToText(row);
            else if (t.HasValue(col))
                out += FloatToText(t.Value(row, col), sep, 21);
        }
        out += lf;
    };
    // Rows outside the table are skipped, as Value would index past the list.
    for (qsizetype row : rows)
        if (row >= 0 && row < t.Rows()) line(row);
    return out;
}
