/*
 * Turns the outcomes of several fits into a table of strings and then into TAB text.
 * ComparisonRows takes one column per fit and builds one row per figure, passing each figure's
 * small function through the same loop over the columns. ComparisonText joins those rows under a
 * header made from the same columns, so both calls must get the same list in the same order. The
 * words argument picks script keys or translated titles and has to agree between the two calls as
 * well. Outcomes are only read through their pointers, and the rows hold finished strings.
 */
#include "model/ComparisonTable.h"
#include "model/Approximation.h"
#include "model/KeptFits.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Indexed by the method row, so the order must match MethodTable: power, inverse, Exp, Ln,
// Fourier. A method added there without a name here gets an empty cell.
constexpr std::array<const char*, 5> kScriptNames = {"x", "1/x", "exp", "ln", "fourier"};

// The one test for a usable column: a missing outcome and an outcome without a fit both come back
// as null, so callers check a single pointer.
const ApproximationOutcome* Fitted(const ComparisonColumn& c)
{
    return c.Outcome && c.Outcome->IsFitted() ? c.Outcome : nullptr;
}

// Decides which list of the series is read: Coeffs when true, Harmonics otherwise.
bool LeastSquares(const ApproximationOutcome& o) { return o.Series.Family == SeriesFamily::LeastSquares; }

struct StatisticRow {
    const char* Key;
    const char* Title;
    // A pointer to member, so that one loop can read every statistic from any outcome.
    Extended ErrorStatistics::*Value;
};
// The titles are only marked for translation here; ComparisonRows translates them at run time, and
// its context must stay "Comparison" for the lookup to succeed. The order of the entries is the
// order of the rows.
const std::array<StatisticRow, 6> kStatistics = {{
    {"relative_error_percent", QT_TRANSLATE_NOOP("Comparison", "Относительная (по площади) ошибка, %"),
     &ErrorStatistics::RelativeError},
    {"max_abs_error", QT_TRANSLATE_NOOP("Comparison", "Максимум абсолютной ошибки"), &ErrorStatistics::MaxAbsError},
    {"min_abs_error", QT_TRANSLATE_NOOP("Comparison", "Минимум абсолютной ошибки"), &ErrorStatistics::MinAbsError},
    {"area_table", QT_TRANSLATE_NOOP("Comparison", "Площадь под табличной функцией"), &ErrorStatistics::AreaTabFun},
    {"area_series", QT_TRANSLATE_NOOP("Comparison", "Площадь под рядом"), &ErrorStatistics::AreaAproxFun},
    {"area_error", QT_TRANSLATE_NOOP("Comparison", "Площадь под функцией ошибок"), &ErrorStatistics::AreaErrFun},
}};

} // namespace

QString MethodScriptName(int methodRow)
{
    // The cast turns a negative row into a huge number, so one comparison rejects both -1 and 5.
    return size_t(methodRow) < kScriptNames.size() ? QLatin1String(kScriptNames[size_t(methodRow)]) : QString();
}

QList<ComparisonRow> ComparisonRows(const QList<ComparisonColumn>& columns, ComparisonWords words, QChar sep)
{
    const bool script = words == ComparisonWords::Script;
    const auto full = [sep](Extended v) { return FloatToText(v, sep, 21); };
    // A row of a figure every fitted column may have; the others leave their cell empty.
    const auto row = [&](const QString& key, const QString& title, auto cell) {
        ComparisonRow r{key, title, {}};
        for (const ComparisonColumn& c : columns) {
            const ApproximationOutcome* o = Fitted(c);
            // An unfitted column still adds an empty cell: without it, the later cells of the row
            // would slide under the wrong fit's name.
            r.Cells.append(o ? cell(*o) : QString());
        }
        return r;
    };

    QList<ComparisonRow> rows;
    rows.append(row(QStringLiteral("method"), QCoreApplication::translate("Comparison", "Метод"),
                    [script](const ApproximationOutcome& o) {
                        const size_t m = size_t(o.MethodRow);
                        if (m >= kScriptNames.size()) return QString();
                        return script ? QString::fromLatin1(kScriptNames[m]) : MethodShortName(o.MethodRow);
                    }));
    rows.append(row(QStringLiteral("n"), QStringLiteral("n"),
                    [](const ApproximationOutcome& o) { return IntToText(o.Index); }));
    rows.append(row(QStringLiteral("weights"), QCoreApplication::translate("Comparison", "Веса точек"),
                    [script](const ApproximationOutcome& o) {
                        // Weights and arithmetic are choices of the least-squares run alone, so a
                        // Fourier column stays empty in both rows.
                        if (!LeastSquares(o)) return QString();
                        if (script) return o.EqualWeights ? QStringLiteral("equal") : QStringLiteral("trapezoid");
                        return o.EqualWeights ? QCoreApplication::translate("Comparison", "равные")
                                              : QCoreApplication::translate("Comparison", "крайние 1/2");
                    }));
    rows.append(row(QStringLiteral("arithmetic"), QCoreApplication::translate("Comparison", "Арифметика"),
                    [script](const ApproximationOutcome& o) {
                        if (!LeastSquares(o)) return QString();
                        if (script) return o.ClassicArithmetic ? QStringLiteral("classic") : QStringLiteral("accurate");
                        return o.ClassicArithmetic ? QCoreApplication::translate("Comparison", "классическая")
                                                   : QCoreApplication::translate("Comparison", "точная");
                    }));
    for (const StatisticRow& s : kStatistics)
        rows.append(row(QLatin1String(s.Key), QCoreApplication::translate("Comparison", s.Title),
                        [&](const ApproximationOutcome& o) { return full(o.Statistics.*s.Value); }));
    rows.append(row(QStringLiteral("digits"), QCoreApplication::translate("Comparison", "Верных значащих цифр"),
                    [](const ApproximationOutcome& o) {
                        // NaN marks an undecided estimate and is sorted out before TrustedDigits
                        // gets to see it; the cell is then as empty as for a fit without digits.
                        return o.HasDigits() && !std::isnan(o.Digits) ? IntToText(TrustedDigits(o.Digits)) : QString();
                    }));
    if (script) {
        // A refusal stands in its column, so that a script sees which combination failed.
        ComparisonRow error{QStringLiteral("error"), QCoreApplication::translate("Comparison", "Ошибка"), {}};
        bool any = false;
        for (const ComparisonColumn& c : columns) {
            error.Cells.append(Fitted(c) ? QString() : c.Error);
            // The row is kept only if at least one column failed; a run where every fit succeeded
            // prints no error row.
            any = any || !Fitted(c);
        }
        if (any) rows.append(error);
    }

    // The coefficients: as many rows as the longest series has, A before B.
    qsizetype terms = 0;
    bool fourier = false;
    for (const ComparisonColumn& c : columns)
        if (const ApproximationOutcome* o = Fitted(c)) {
            const bool ls = LeastSquares(*o);
            // With 4 coefficients in one column and 6 harmonics in another, terms becomes 6: rows
            // A0 to A5, then B0 to B5. The least-squares column is empty in A4, A5 and in every B
            // row.
            terms = std::max(terms, ls ? o->Series.Coeffs.size() : o->Series.Harmonics.size());
            fourier = fourier || !ls;
        }
    for (const bool b : {false, true}) {
        // The second pass writes the B rows, which only a Fourier series can fill.
        if (b && !fourier) break;
        for (qsizetype k = 0; k < terms; ++k) {
            const QString name = (b ? QStringLiteral("B") : QStringLiteral("A")) + IntToText(k);
            // Capturing b and k by reference is sound because row calls the function before it
            // returns, within the same turn of the loop.
            rows.append(row(name, name, [&](const ApproximationOutcome& o) {
                if (LeastSquares(o)) return !b && k < o.Series.Coeffs.size() ? full(o.Series.Coeffs[k]) : QString();
                if (k >= o.Series.Harmonics.size()) return QString();
                return full(b ? o.Series.Harmonics[k].B : o.Series.Harmonics[k].A);
            }));
        }
    }
    return rows;
}

QString ComparisonText(const QList<ComparisonColumn>& columns, const QList<ComparisonRow>& rows, ComparisonWords words)
{
    const bool script = words == ComparisonWords::Script;
    QString text = script ? QStringLiteral("fit") : QCoreApplication::translate("Comparison", "Ряд");
    // Each name and each cell brings its own leading TAB, so no line ends in a spare one, and an
    // empty cell still holds its place. Two fits give, for example, n, TAB, 3, TAB, 5.
    for (const ComparisonColumn& c : columns) text += QLatin1Char('\t') + c.Name;
    text += QLatin1Char('\n');
    for (const ComparisonRow& r : rows) {
        text += script ? r.Key : r.Title;
        for (const QString& cell : r.Cells) text += QLatin1Char('\t') + cell;
        text += QLatin1Char('\n');
    }
    return text;
}
