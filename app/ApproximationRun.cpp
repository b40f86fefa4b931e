#include "app/ApproximationRun.h"
#include "core/BusyWork.h"
#include "core/Journal.h"
#include "core/Modal.h"
#include "core/NumberText.h"
#include "io/FileError.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/ClassicEqualWeights.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include "numerics/WorkerThreads.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A refusal before the run: the box, and the status bar keeps its reason afterwards (an older
// run's closing line would otherwise stand there as if it were this one's).
void Refuse(MessageKind kind, const QString& text)
{
    Modal().Message(kind, text, MessageButtons::Ok);
    ReportStatus(RefusalStatusText(text));
}
void Warn(const QString& text) { Refuse(MessageKind::Warning, text); }
void Fail(const QString& text) { Refuse(MessageKind::Error, text); }

QString NearZeroText(qsizetype index)
{
    return QStringLiteral(" Значение X в точке ( № = ") + IntToText(index)
           + QStringLiteral(" ) слишком приближается к нулю") + kCrLf
           + QStringLiteral(" Для выполнения аппроксимации необходимо либо") + kCrLf
           + QStringLiteral(" понизить индекс ряда, либо удалить эту точку.");
}

QString ZeroDomainText(const QString& kind)
{
    return QStringLiteral(" Область определения табличной функции содержит значение") + kCrLf
           + QStringLiteral(" Х = 0, что абсолютно недопустимо для функций вида ") + kind + kCrLf
           + QStringLiteral(" Заказанная аппроксимация является невыполнимой.");
}

QString IndexRangeText(const QString& text, int64_t highest)
{
    return QStringLiteral(" Запрошенный индекс ряда ( ") + QuotedText(text) + QStringLiteral(" ) недопустим.") + kCrLf
           + QStringLiteral(" Индекс ряда - целое число от 1 до ") + IntToText(highest) + QStringLiteral(".");
}

int TrustedDigits(double digits) { return int(std::floor(std::max(digits, 0.0))); }

// A value of a result the extended range cannot hold: its name and the refusal.
QString UnrepresentableText(const QString& name, Extended value)
{
    return QStringLiteral(" Значение ") + name + QStringLiteral(" = ") + FloatToText(value)
           + QStringLiteral(" не представимо в диапазоне чисел (по модулю до 1E4932).") + kCrLf
           + QStringLiteral(" Выполнение аппроксимации отменено.");
}

// The first statistic that is no number, as its refusal text; empty when all are. The relative
// error of a table whose area is 0 is NAN by design: it cannot be computed, and says so.
QString UnrepresentableStatistic(const ErrorStatistics& st)
{
    const struct {
        const char16_t* Name;
        Extended Value;
    } values[] = {
        {u"максимума абсолютной ошибки", st.MaxAbsError},
        {u"минимума абсолютной ошибки", st.MinAbsError},
        {u"площади под исходной табличной функцией", st.AreaTabFun},
        {u"площади под аппроксимирующим рядом", st.AreaAproxFun},
        {u"площади под функцией ошибок", st.AreaErrFun},
        {u"относительной ошибки", st.AreaTabFun == 0 ? Extended(0) : st.RelativeError},
    };
    for (const auto& v : values)
        if (!std::isfinite(v.Value)) return UnrepresentableText(QString::fromUtf16(v.Name), v.Value);
    return {};
}

} // namespace

QString DigitsText(double digits)
{
    return QStringLiteral("Оценка числа верных значащих цифр коэффициентов: ")
           + (std::isnan(digits) ? QStringLiteral("не определена") : IntToText(TrustedDigits(digits)));
}

QString ReducedPrecisionWarning(const QString& name, Extended value)
{
    return QStringLiteral("ВНИМАНИЕ: значение ") + name + QStringLiteral(" = ") + FloatToText(value)
           + QStringLiteral(" меньше 3.4E-4932 по модулю и хранится с неполной точностью");
}

QString ClippedCoefficientsWarning()
{
    return QStringLiteral("ВНИМАНИЕ: коэффициенты, превышающие по модулю 1E300, ограничены значением 1E300");
}

QString DistinctXText(qsizetype distinct)
{
    return QStringLiteral("Различных значений X в таблице: ") + IntToText(distinct)
           + QStringLiteral(". Для ряда с индексом n нужно не меньше n + 1 различных значений X. Наибольший "
                            "допустимый индекс: ")
           + IntToText(distinct - 1);
}

QString DigitsWarning(double digits)
{
    if (std::isnan(digits)) return {};
    const int k = TrustedDigits(digits);
    if (k >= kTrustedDigitsFloor) return {};
    return QStringLiteral("ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (")
           + IntToText(k) + QStringLiteral(")");
}

QString WeightsText(bool equal)
{
    return equal ? QStringLiteral("Веса точек: равные") : QStringLiteral("Веса точек: крайние точки с весом 1/2");
}

namespace {

// What a run reads: copies taken on the window's thread, so that the worker never touches the
// document's table while the window paints it.
struct RunInputs {
    PointTable Table;
    bool ClassicArithmetic = false;
    bool EqualWeights = false;
};

// What a fit says of its coefficients besides them.
struct FitNotes {
    double Digits = 0;                      // the digits they can be trusted to; NaN: undecided
    PowerRange Range = PowerRange::Clipped; // how the series forms its powers
    bool Clipped = false;                   // some were clipped to ±1e300
};

// The coefficients by the chosen arithmetic and weights, and the digits they can be trusted to;
// false after a failure, whose message is then in fit.Message.
bool FitChosen(const RunInputs& in, NumericsWorkspace& ws, Basis code, int32_t n, LeastSquaresResult& fit,
               FitNotes& notes)
{
    const PointTable& table = in.Table;
    const PointWeights weights = in.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
    const qsizetype count = table.size();
    // The statistics' sample buffers, free until the fit is done: at the largest table a fresh
    // pair costs 2 MB of new pages a run.
    ws.ReserveSamples(size_t(count));
    Extended* xs = ws.SampleXs();
    Extended* ys = ws.SampleYs();
    for (qsizetype i = 0; i < count; ++i) {
        xs[i] = table[i].X;
        ys[i] = table[i].Y;
    }
    AccurateWorkspace& aws = ws.Accurate();
    const auto unsolvable = [&fit] {
        fit.Status = LeastSquaresStatus::Unsolvable;
        fit.Message = QStringLiteral(" Критерий метода наименьших квадратов невыполним, так как\r\n"
                                     " характер исходных данных и вид функций аппроксимирующего\r\n"
                                     " ряда плохо совместимы. Выполнение апроксимации отменено.");
        return false;
    };
    if (!in.ClassicArithmetic) {
        const AccurateFit accurate = FitAccurate(xs, ys, count, uint16_t(code), n, weights, aws);
        fit = LeastSquaresResult{};
        fit.UsedExp = n;
        fit.Coeffs = accurate.Coeffs;
        if (accurate.Status == AccurateStatus::Ok) {
            notes.Digits = accurate.DigitsDecided ? accurate.Digits : std::nan("");
            notes.Range = PowerRange::Full;
            return true;
        }
        // The scaled basis cannot separate arguments that differ by less than its rounding
        // against their whole range (1/X from 1e-40 to 10); the raw powers still can. Such a
        // table falls back to the classic arithmetic, whose digits are then estimated below.
    }
    if (in.EqualWeights) {
        fit = LeastSquaresResult{};
        fit.UsedExp = n;
        if (!FitClassicEqualWeights(uint16_t(code), table, n, ws.NormalSystem(), fit.Coeffs)) return unsolvable();
    } else {
        fit = FitLeastSquares(table, code, n, ws);
        if (fit.Status != LeastSquaresStatus::Ok) return false;
    }
    notes.Digits = EstimateDigits(xs, ys, count, uint16_t(code), fit.Coeffs, weights, aws);
    for (const Extended& a : std::as_const(fit.Coeffs))
        if (std::fabs(a) == 1e300L) notes.Clipped = true;
    return true;
}

// The series at count points from X(first) over the table's width, for the function graph.
PointTable SeriesCurve(const FittedSeries& series, const PointTable& table, int count, NumericsWorkspace& ws)
{
    const Extended x0 = table.first().X;
    const Extended w = table.last().X - x0;
    PointTable pts(count);
    QVector<Extended> xs(count), ys(count);
    for (int i = 0; i < count; ++i) xs[i] = x0 + (w / count) * i;
    SeriesValues(series, xs.constData(), ys.data(), count, ws);
    for (int i = 0; i < count; ++i) pts[i] = {xs[i], ys[i]};
    return pts;
}

// What the worker leaves of a fitted series for the window to show: its statistics and curves,
// and the function graph's 300 points.
struct Computed {
    SeriesStatistics Stats;
    PointTable Curve;
};

void ComputeShown(const RunInputs& in, const FittedSeries& series, NumericsWorkspace& ws, Computed& out)
{
    ComputeErrorStatistics(in.Table, series, ws, out.Stats);
    out.Curve = SeriesCurve(series, in.Table, 300, ws);
}

// One command "Аппроксимировать" on a document, shown through a view.
struct RunSteps {
    Document& Doc;
    RunView& View;
    QString Formula; // the chosen method's formula, for the journal and the view

    RunInputs Inputs() const { return {Doc.Table, Doc.ClassicArithmetic, Doc.EqualWeights}; }

    bool CheckExpLimit(int32_t n)
    {
        const Extended xLast = Doc.Table.last().X;
        if (xLast * Extended(n) <= 100) return true;
        Fail(QStringLiteral(" Слишком большие значения аргумента табличной функции ( X = ") + FloatToText(xLast)
             + QStringLiteral(" ) ") + kCrLf + QStringLiteral(" или значение максимального индекса ряда ( n = ")
             + IntToText(n) + QStringLiteral(" )") + kCrLf
             + QStringLiteral(" Необходимо понизить индекс до ограничения ( n * X < ") + QStringLiteral("100")
             + QStringLiteral(" )"));
        return false;
    }

    bool CheckInverseXDomain(int32_t n)
    {
        if (Doc.Table.first().X <= 0 && Doc.Table.last().X >= 0) {
            Fail(ZeroDomainText(QStringLiteral("1 / Х")));
            return false;
        }
        qsizetype best = 0;
        Extended smallest = fabsl(Doc.Table[0].X);
        for (qsizetype i = 1; i < Doc.Table.size(); ++i)
            if (fabsl(Doc.Table[i].X) < smallest) {
                smallest = fabsl(Doc.Table[i].X);
                best = i;
            }
        if (Extended(n) * log10l(1 / smallest) > 150) {
            Fail(NearZeroText(best));
            return false;
        }
        return true;
    }

    // Fewer distinct X than unknowns leave the criterion without a unique minimum.
    bool CheckDistinctX(int32_t n)
    {
        qsizetype distinct = 0;
        for (qsizetype i = 0; i < Doc.Table.size() && distinct <= n; ++i)
            if (i == 0 || Doc.Table[i].X != Doc.Table[i - 1].X) ++distinct;
        if (distinct > n) return true;
        Fail(DistinctXText(distinct));
        return false;
    }

    bool CheckLnDomain()
    {
        if (Doc.Table.first().X <= 0 && Doc.Table.last().X >= 0) {
            Fail(ZeroDomainText(QStringLiteral("Ln ( Х )")));
            return false;
        }
        if (Doc.Table.last().X < 0) {
            Fail(QStringLiteral(" Все значения X табличной функции отрицательны, что абсолютно") + kCrLf
                 + QStringLiteral(" недопустимо для функций вида Ln ( Х )") + kCrLf
                 + QStringLiteral(" Заказанная аппроксимация является невыполнимой."));
            return false;
        }
        if (Doc.Table.first().X <= 1e-300L) {
            Fail(NearZeroText(0));
            return false;
        }
        return true;
    }

    // The document's curves as the buffers of the next ones: at the largest table a fresh pair
    // costs 4 MB of new pages, a tenth of the statistics' time.
    Computed ReusedCurves()
    {
        Computed c;
        c.Stats.Curve = std::move(Doc.SeriesCurve);
        c.Stats.Errors = std::move(Doc.ErrorCurve);
        Doc.SeriesCurve.clear();
        Doc.ErrorCurve.clear();
        return c;
    }

    // The grid and the list keep the result's numbers and make their texts when shown.
    void ShowCoefficients()
    {
        const CoefficientTable coeffs = CoefficientTable::Of(Doc.Result);
        View.SetCoeffGrid(coeffs);
        if (coeffs.Rows() > 0) Doc.Ticked = QList<bool>(coeffs.Rows(), false);
        View.SetBasisList(coeffs);
    }

    // What every successful run shows after its coefficients.
    void PublishResult(SeriesFamily family, Basis code, Computed& shown)
    {
        Doc.Result.Family = family;
        Doc.Result.Code = code;
        Doc.ResultStale = false;
        Doc.Statistics = shown.Stats.Values;
        Doc.SeriesCurve = std::move(shown.Stats.Curve);
        Doc.ErrorCurve = std::move(shown.Stats.Errors);
        ReportStatistics(Doc.Statistics, &View);
        ShowCoefficients();
        View.PlotAproxCurve(shown.Curve);
        View.PlotSpectrum(Doc.Spectrum, Doc.Spectrum.size() - 1, Doc.SeriesColor);
        ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
    }

    void RunLeastSquares(Basis code, int32_t n)
    {
        if (Doc.Table.size() <= 2) return;
        ReportTitle(QStringLiteral(
            "АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        const RunInputs in = Inputs();
        NumericsWorkspace& ws = Doc.Workspace;
        LeastSquaresResult fit;
        FitNotes notes;
        bool fitted = false;
        FittedSeries series;
        Computed shown = ReusedCurves();
        bool statisticsLost = false;
        RunBusy(BusyRunText(), [&] {
            fitted = FitChosen(in, ws, code, n, fit, notes);
            if (!fitted) return;
            // A result with a value that is no number is no success, whatever the fit said.
            for (qsizetype i = 0; i < fit.Coeffs.size() && fit.Message.isEmpty(); ++i)
                if (!std::isfinite(fit.Coeffs[i]))
                    fit.Message = UnrepresentableText(QStringLiteral("A") + IntToText(i), fit.Coeffs[i]);
            fitted = fit.Message.isEmpty();
            if (!fitted) return;
            series.Family = SeriesFamily::LeastSquares;
            series.Code = code;
            series.Coeffs = fit.Coeffs;
            series.Range = notes.Range;
            ComputeShown(in, series, ws, shown);
            fit.Message = UnrepresentableStatistic(shown.Stats.Values);
            fitted = fit.Message.isEmpty();
            statisticsLost = !fitted;
        });
        if (statisticsLost) {
            // The curves of the result on screen went into this run's statistics.
            Doc.Result = FittedSeries{};
            View.ForgetResult();
        }
        if (!fitted) {
            // The result on screen stays, and with it its curves.
            Doc.SeriesCurve = std::move(shown.Stats.Curve);
            Doc.ErrorCurve = std::move(shown.Stats.Errors);
            // The failure is an error box with its journal line, then the line of the run's block.
            ReportError(fit.Message);
            ReportLine(fit.Message);
            ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
            ReportStatus(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: ") + fit.Message.simplified());
            return;
        }
        Doc.Result = FittedSeries{};
        Doc.Result.Range = notes.Range;
        ReportLine(QStringLiteral(" Максимальная степень n = ") + IntToText(fit.UsedExp));
        ReportLine(QStringLiteral("ВИД ФУНКЦИЙ РЯДА : ") + Formula);
        ReportLine(QStringLiteral("КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ РЯДА : "));
        View.SetTermSeriesText(Formula);
        Doc.Result.Coeffs = fit.Coeffs;
        Doc.Spectrum = fit.Coeffs;
        for (qsizetype i = 0; i < Doc.Result.Coeffs.size(); ++i)
            ReportLine(QStringLiteral(" A") + IntToText(i) + QStringLiteral(" = ") + FloatToText(Doc.Result.Coeffs[i]));
        const QString warning = DigitsWarning(notes.Digits);
        ReportLine(warning.isEmpty() ? DigitsText(notes.Digits) : warning);
        ReportLine(WeightsText(Doc.EqualWeights));
        QStringList warnings;
        if (!warning.isEmpty()) warnings.append(warning);
        if (notes.Clipped) warnings.append(ClippedCoefficientsWarning());
        for (qsizetype i = 0; i < Doc.Result.Coeffs.size(); ++i)
            if (std::fpclassify(Doc.Result.Coeffs[i]) == FP_SUBNORMAL) {
                warnings.append(ReducedPrecisionWarning(QStringLiteral("A") + IntToText(i), Doc.Result.Coeffs[i]));
                break;
            }
        for (qsizetype i = warning.isEmpty() ? 0 : 1; i < warnings.size(); ++i) ReportLine(warnings[i]);
        PublishResult(SeriesFamily::LeastSquares, code, shown);
        // The closing line has set the status; an untrustworthy result must not look like a clean one.
        if (!warnings.isEmpty())
            ReportStatus(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА. ") + warnings.join(QStringLiteral(". ")));
    }

    void RunFourier(int32_t n)
    {
        if (Doc.Table.size() <= 2) return;
        Doc.Result = FittedSeries{};
        ReportTitle(
            QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД ФУРЬЕ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        const RunInputs in = Inputs();
        NumericsWorkspace& ws = Doc.Workspace;
        FourierResult fit;
        Computed shown = ReusedCurves();
        QStringList sineLines, phaseLines; // the two coefficient lists of the journal
        QList<Extended> spectrum;
        RunBusy(BusyRunText(), [&] {
            fit = FitFourier(in.Table, n, ws);
            if (fit.Status != FourierStatus::Ok) return;
            FittedSeries series;
            series.Family = SeriesFamily::Fourier;
            series.Code = Basis::Fourier;
            series.Period = fit.Period;
            series.Harmonics = fit.Coeffs;
            ComputeShown(in, series, ws, shown);
            const qsizetype count = fit.Coeffs.size();
            sineLines.resize(count);
            phaseLines.resize(count);
            spectrum.resize(count);
            // Each line is made on its own, so the largest result's 131,072 lines of numbers are
            // shared out among the free cores; the lists are in place before, and each slot is
            // written by one thread.
            QString* sine = sineLines.data();
            QString* phase = phaseLines.data();
            Extended* amplitude = spectrum.data();
            const Harmonic* harmonics = fit.Coeffs.constData();
            const QChar tab(u'\t');
            const int threads = count >= 4096 ? EngineThreads() : 1;
#pragma omp parallel for num_threads(threads) schedule(static)
            for (qsizetype k = 0; k < count; ++k) {
                const Harmonic& h = harmonics[k];
                const QString index = IntToText(k);
                sine[k] = QStringLiteral(" A") + index + QStringLiteral(" = ") + FloatToFixed7(h.A) + tab
                          + QStringLiteral(" B") + index + QStringLiteral(" = ") + FloatToText(h.B);
                phase[k] = QStringLiteral(" C") + index + QStringLiteral(" = ") + FloatToFixed7(h.C) + tab
                           + QStringLiteral(" P") + index + QStringLiteral(" = ") + FloatToText(h.P);
                amplitude[k] = h.C;
            }
            if (threads > 1) RestEngineThreads();
        });
        QString unrepresentable;
        if (fit.Status == FourierStatus::Ok) {
            if (!std::isfinite(fit.Period)) unrepresentable = UnrepresentableText(QStringLiteral("Period"), fit.Period);
            const struct {
                const char* Name;
                Extended Harmonic::*Value;
            } parts[] = {{"A", &Harmonic::A}, {"B", &Harmonic::B}, {"C", &Harmonic::C}, {"P", &Harmonic::P}};
            for (qsizetype k = 0; k < fit.Coeffs.size() && unrepresentable.isEmpty(); ++k)
                for (const auto& part : parts)
                    if (unrepresentable.isEmpty() && !std::isfinite(fit.Coeffs[k].*part.Value))
                        unrepresentable = UnrepresentableText(QLatin1String(part.Name) + IntToText(k),
                                                              fit.Coeffs[k].*part.Value);
            if (unrepresentable.isEmpty()) unrepresentable = UnrepresentableStatistic(shown.Stats.Values);
        }
        Doc.Result.Period = fit.Period;
        Doc.Result.Harmonics = std::move(fit.Coeffs);
        if (fit.Status != FourierStatus::Ok || !unrepresentable.isEmpty()) {
            // A table whose X are all equal has no period: nothing was fitted, and the views of
            // the result cleared above must not go on showing it.
            QString reason;
            if (fit.Status == FourierStatus::NoPeriod) {
                reason = QStringLiteral("Все точки таблицы имеют одно значение X = ") + FloatToText(Doc.Table.first().X)
                         + QStringLiteral(", период ряда Period = ( X кон - X нач ) равен нулю.");
                ReportLine(QStringLiteral("СОБЫТИЕ: ") + reason + QStringLiteral(" ДЕЙСТВИЕ: Аппроксимация отменена."));
            } else if (!unrepresentable.isEmpty()) {
                reason = unrepresentable.simplified();
                ReportError(unrepresentable);
                ReportLine(unrepresentable);
            }
            Doc.Result.Harmonics.clear();
            View.ForgetResult();
            ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
            if (!reason.isEmpty()) ReportStatus(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: ") + reason);
            return;
        }
        ReportLine(QStringLiteral("    1. ВИД ФУНКЦИЙ РЯДА : ") + Formula
                   + QStringLiteral("   где: Period = ( X кон - X нач )"));
        ReportLine(QStringLiteral("    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-1 :"));
        View.SetTermSeriesText(Formula);
        for (const QString& line : std::as_const(sineLines)) ReportLine(line);
        // clang-format off
        ReportLine(QStringLiteral("    2. ВИД ФУНКЦИЙ РЯДА : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   где: Period = ( X кон - X нач )"));
        // clang-format on
        ReportLine(QStringLiteral("    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-2 :"));
        for (const QString& line : std::as_const(phaseLines)) ReportLine(line);
        Doc.Spectrum = std::move(spectrum);
        PublishResult(SeriesFamily::Fourier, Basis::Fourier, shown);
    }

    void DispatchLeastSquares(Basis code, int32_t n)
    {
        const qsizetype points = Doc.Table.size();
        if (n < 0 || points < 3) return;
        const int64_t m = std::min<int64_t>({n, MaxLeastSquaresExp, points - 1});
        if (m != n) {
            View.SetIndexText(IntToText(m));
            Warn(QStringLiteral(" Запрошенный индекс ряда понижен в связи с") + kCrLf
                 + QStringLiteral(" ограничениями метода или недостатком точек") + kCrLf
                 + QStringLiteral(" в исходной табличной функции."));
            return;
        }
        if (!CheckDistinctX(n)) return;
        switch (code) {
        case Basis::Power: RunLeastSquares(code, n); break;
        case Basis::Inverse:
            if (CheckInverseXDomain(n)) RunLeastSquares(code, n);
            break;
        case Basis::Exp:
            if (CheckExpLimit(n)) RunLeastSquares(code, n);
            break;
        case Basis::Ln:
            if (CheckLnDomain()) RunLeastSquares(code, n);
            break;
        default: break;
        }
    }

    void DispatchFourier(int32_t n)
    {
        const qsizetype points = Doc.Table.size();
        if (n < 0 || points < 3) return;
        const int64_t m = std::min<int64_t>(n, points / 2);
        if (m != n) {
            View.SetIndexText(IntToText(m));
            Warn(QStringLiteral(" Запрошенный индекс ряда понижен до уровня") + kCrLf
                 + QStringLiteral(" интерполяции (см. теорему Котельникова).") + kCrLf
                 + QStringLiteral(" Чтобы повысить индекс добавьте точки") + kCrLf
                 + QStringLiteral(" в исходную табличную функцию."));
            return;
        }
        RunFourier(n);
    }
};

} // namespace

void CalcErrorStatistics(Document& doc, RunView* view)
{
    if (!doc.Result.IsFitted()) return;
    SeriesStatistics st{{}, std::move(doc.SeriesCurve), std::move(doc.ErrorCurve)};
    ComputeErrorStatistics(doc.Table, doc.Result, doc.Workspace, st);
    doc.Statistics = st.Values;
    doc.SeriesCurve = std::move(st.Curve);
    doc.ErrorCurve = std::move(st.Errors);
    ReportStatistics(doc.Statistics, view);
}

QString RelativeErrorText(Extended relativeError) { return QStringLiteral("  ") + FloatToText(relativeError); }

void ReportStatistics(const ErrorStatistics& st, RunView* view)
{
    ReportLine(QStringLiteral("СТАТИСТИКА:"));
    ReportLine(QStringLiteral(" 1. Максимум абсолютной ошибки аппроксимации: ") + FloatToText(st.MaxAbsError));
    ReportLine(QStringLiteral(" 2. Минимум  абсолютной ошибки аппроксимации: ") + FloatToText(st.MinAbsError));
    ReportStatusLine(QStringLiteral(" 3.1. Абсолютная площадь под исходной табл.функцией: ")
                     + FloatToText(st.AreaTabFun));
    ReportStatusLine(QStringLiteral(" 3.2  Абсолютная площадь под аппроксимирующим рядом: ")
                     + FloatToText(st.AreaAproxFun));
    ReportStatusLine(QStringLiteral(" 3.3. Абсолютная площадь под функцией ошибок: ") + FloatToText(st.AreaErrFun));
    ReportLine(QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: ") + FloatToText(st.RelativeError));
    ReportLine(QStringLiteral("ПРИМЕЧАНИЕ:"));
    ReportLine(
        QStringLiteral(" Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда."));
    ReportLine(QStringLiteral("ВЫВОДЫ:"));
    ReportLine(QStringLiteral(" [ Текст, вводимый Вами с клавиатуры ... ]"));
    if (view) view->SetRelativeErrorText(RelativeErrorText(st.RelativeError));
}

void InitCoeffGrid(RunView* view)
{
    if (view) view->SetCoeffGrid(CoefficientTable{});
}

QString RefusalStatusText(const QString& reason)
{
    return QStringLiteral("АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: ") + reason.simplified();
}

bool TryStrToIndex(const QString& text, int32_t& value)
{
    const QString t = TrimControl(text);
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = int32_t(v);
    return true;
}

void RunApproximation(Document& doc, RunView* view)
{
    if (!view) return;
    if (doc.NeedsSort) {
        Warn(QStringLiteral(" Для выполнения аппроксимации необходимо") + kCrLf
             + QStringLiteral(" отсортировать исходную табличную функцию"));
        return;
    }
    // The method comes first: the allowed range of the index depends on it.
    const int row = view->MethodIndex();
    if (row < 0 || row >= int(MethodTable.size())) {
        Warn(QStringLiteral(" Метод аппроксимации не выбран.") + kCrLf
             + QStringLiteral(" Выберите метод из списка методов аппроксимации."));
        return;
    }
    const MethodEntry& m = MethodTable[size_t(row)];
    const qsizetype points = doc.Table.size();
    int32_t n = 0;
    if (!TryStrToIndex(view->IndexText(), n) || n <= 0) {
        const int64_t highest =
            m.Family == SeriesFamily::Fourier ? points / 2 : std::min<int64_t>(MaxLeastSquaresExp, points - 1);
        Warn(IndexRangeText(view->IndexText(), std::max<int64_t>(highest, 1)));
        return;
    }
    RunSteps run{doc, *view, QString::fromUtf16(m.Formula)};
    if (m.Family == SeriesFamily::LeastSquares)
        run.DispatchLeastSquares(m.Code, n);
    else if (m.Family == SeriesFamily::Fourier && m.Code == Basis::Fourier)
        run.DispatchFourier(n);
}

void ShowAproxSeries(Document& doc, RunView* view, int count)
{
    if (!view || !doc.Result.IsFitted() || doc.Table.isEmpty()) return;
    view->PlotAproxCurve(SeriesCurve(doc.Result, doc.Table, count, doc.Workspace));
}
