#include "numerics/ErrorStatistics.h"
#include "core/Modal.h"
#include "core/NumberText.h"
#include "core/Journal.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

TAproxView* g_view = nullptr;

// The abscissas and values of a statistics pass (5 N + 1 of each, 10 MB at the largest table),
// kept from one pass to the next: fresh pages of that size cost more than the whole least-squares
// evaluation.
std::vector<Extended> g_xs, g_fs;
void ScratchFor(qsizetype count)
{
    if (qsizetype(g_xs.size()) < count) {
        g_xs.resize(count);
        g_fs.resize(count);
    }
}

bool HasResult() { return ResultFamily > 0 && ResultFuncCode > 0; }

// The series-area grid: x(i) = X(last) + i * step, i = 0 ... intervals, step = (X(first) - X(last)) / intervals.
void AreaGrid(qsizetype intervals, Extended* xs)
{
    const Extended xLast = TabFun.last().X;
    const Extended step = (TabFun.first().X - xLast) / Extended(intervals);
    for (qsizetype i = 0; i <= intervals; ++i) xs[i] = xLast + Extended(i) * step;
}

Extended AreaOf(const Extended* f, qsizetype intervals)
{
    const Extended step = (TabFun.first().X - TabFun.last().X) / Extended(intervals);
    Extended area = 0;
    for (qsizetype i = 1; i <= intervals; ++i) area += std::fabs((f[i - 1] + f[i]) * step / 2);
    return area;
}

} // namespace

void SetAproxView(TAproxView* view) { g_view = view; }
TAproxView* AproxView() { return g_view; }

Extended AproxValue(int family, int code, Extended x)
{
    if (family == 1) return CalcPolinom(uint16_t(code), AproxCoeffs, x);
    if (family == 2 && code == 101) return CalcFourierFuncAB(x);
    return 0;
}

void AproxValues(int family, int code, const Extended* xs, Extended* ys, qsizetype count)
{
    if (family == 1)
        CalcPolinomBatch(false, uint16_t(code), AproxCoeffs, xs, ys, count);
    else if (family == 2 && code == 101)
        CalcFourierBatch(false, xs, ys, count);
    else
        std::fill(ys, ys + count, Extended(0));
}

Extended AproxSeriesArea(qsizetype intervals, int family, int code)
{
    if (!HasResult() || TabFun.isEmpty() || intervals <= 0) return 0;
    ScratchFor(intervals + 1);
    AreaGrid(intervals, g_xs.data());
    AproxValues(family, code, g_xs.data(), g_fs.data(), intervals + 1);
    return AreaOf(g_fs.data(), intervals);
}

void CalcErrorStatistics(int family, int code)
{
    if (family != ResultFamily || code != ResultFuncCode) return;
    TErrorStatistics& st = ErrorStatistics;
    st.MaxAbsError = 0;
    st.MinAbsError = 0;
    st.AreaErrFun = 0;
    const qsizetype n = TabFun.size();
    AproxFun.resize(n);
    ErrFun.resize(n);

    // The table points and the 4 N + 1 points of the series area go through one batch, so a
    // Fourier series pays for one transform.
    const qsizetype intervals = 4 * n;
    const bool area = HasResult() && n > 0;
    const qsizetype total = n + (area ? intervals + 1 : 0);
    ScratchFor(total);
    Extended* xs = g_xs.data();
    const Extended* fs = g_fs.data();
    for (qsizetype i = 0; i < n; ++i) xs[i] = TabFun[i].X;
    if (area) AreaGrid(intervals, xs + n);
    AproxValues(family, code, xs, g_fs.data(), total);

    const TGraphPoint* t = TabFun.constData();
    TGraphPoint* af = AproxFun.data();
    TGraphPoint* ef = ErrFun.data();
    Extended areaTab = 0, areaErr = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Extended f = fs[i];
        const Extended e = t[i].Y - f;
        af[i] = {t[i].X, f};
        ef[i] = {t[i].X, e};
        if (e < st.MinAbsError) st.MinAbsError = e;
        if (e > st.MaxAbsError) st.MaxAbsError = e;
        if (i >= 1) {
            const Extended dx = t[i].X - t[i - 1].X;
            areaTab += std::fabs((t[i].Y + t[i - 1].Y) * dx / 2);
            areaErr += std::fabs((e + ef[i - 1].Y) * dx / 2);
        }
    }
    st.AreaTabFun = areaTab;
    st.AreaErrFun = areaErr;
    st.AreaAproxFun = area ? AreaOf(fs + n, intervals) : 0;
    // With no area under the table the relative error is undefined; a stale value from an
    // earlier run would pass for this one.
    st.RelativeError = areaTab != 0 ? areaErr * 100 / areaTab : Extended(NAN);
    ReportStatistics();
}

QString RelativeErrorText(Extended relativeError) { return QStringLiteral("  ") + FloatToText(relativeError); }

void ReportStatistics()
{
    const TErrorStatistics& st = ErrorStatistics;
    ReportLine(QStringLiteral("СТАТИСТИКА:"));
    ReportLine(QStringLiteral(" 1. Максимум абсолютной ошибки аппроксимации: ") + FloatToText(st.MaxAbsError));
    ReportLine(QStringLiteral(" 2. Минимум  абсолютной ошибки аппроксимации: ") + FloatToText(st.MinAbsError));
    ReportStatusLine(QStringLiteral(" 3.1. Абсолютная площадь под исходной табл.функцией: ") + FloatToText(st.AreaTabFun));
    ReportStatusLine(QStringLiteral(" 3.2  Абсолютная площадь под аппроксимирующим рядом: ") + FloatToText(st.AreaAproxFun));
    ReportStatusLine(QStringLiteral(" 3.3. Абсолютная площадь под функцией ошибок: ") + FloatToText(st.AreaErrFun));
    ReportLine(QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: ") + FloatToText(st.RelativeError));
    ReportLine(QStringLiteral("ПРИМЕЧАНИЕ:"));
    ReportLine(QStringLiteral(" Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда."));
    ReportLine(QStringLiteral("ВЫВОДЫ:"));
    ReportLine(QStringLiteral(" [ Текст, вводимый Вами с клавиатуры ... ]"));
    if (g_view) g_view->SetRelativeErrorText(RelativeErrorText(st.RelativeError));
}

// ---------------------------------------------------------------------------------------------
// The approximation run

namespace {
QString SeriesFormula;
const QString kCrLf = QStringLiteral("\r\n");

void Warn(const QString& text) { Modal().Message(TMsgKind::Warning, text, TMsgButtons::Ok); }
void Fail(const QString& text) { Modal().Message(TMsgKind::Error, text, TMsgButtons::Ok); }

// The hourglass is shown while a fit works and put back on every way out.
struct TBusy {
    TBusy() { if (AproxView()) AproxView()->SetBusy(true); }
    ~TBusy() { if (AproxView()) AproxView()->SetBusy(false); }
};

QString NearZeroText(qsizetype index)
{
    return QStringLiteral(" Значение X в точке ( № = ") + IntToText(index) + QStringLiteral(" ) слишком приближается к нулю")
           + kCrLf + QStringLiteral(" Для выполнения аппроксимации необходимо либо") + kCrLf
           + QStringLiteral(" понизить индекс ряда, либо удалить эту точку.");
}

QString ZeroDomainText(const QString& kind)
{
    return QStringLiteral(" Область определения табличной функции содерхит значение") + kCrLf
           + QStringLiteral(" Х = 0, что абсолютно недопустимо для функций вида ") + kind + kCrLf
           + QStringLiteral(" Заказанная аппроксимация является невыполнимой.");
}
} // namespace

void InitAproxCentr(TAproxView* view)
{
    SetAproxView(view);
    InitCoeffGrid();
}

void InitCoeffGrid()
{
    if (!AproxView()) return;
    QVector<QString> cells{QStringLiteral(" n"), QStringLiteral(" An"), QStringLiteral(" Bn"), QStringLiteral(" Cn"),
                           QStringLiteral(" Pn"), QString(), QString(), QString(), QString(), QString()};
    AproxView()->SetCoeffGrid(2, cells);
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

void RunApproximation()
{
    if (!AproxView()) return;
    if (NeedSortFlag) {
        Warn(QStringLiteral(" Для выполнения аппроксимации необходимо") + kCrLf
             + QStringLiteral(" отсортировать исходную табличную функцию"));
        return;
    }
    int32_t n = 0;
    if (!TryStrToIndex(AproxView()->IndexText(), n) || n <= 0) return;
    const int row = AproxView()->MethodIndex();
    if (row < 0 || row >= int(MethodTable.size())) return;
    const TSelectorData& m = MethodTable[size_t(row)];
    SeriesFormula = QString::fromUtf16(m.Formula);
    if (m.Family == 1)
        DispatchLeastSquares(m.FuncCode, n);
    else if (m.Family == 2)
        DispatchFourier(m.FuncCode, n);
}

void DispatchLeastSquares(uint16_t code, int32_t n)
{
    const qsizetype points = TabFun.size();
    if (n < 0 || points < 3) return;
    const int64_t m = std::min<int64_t>({n, 99, points - 1});
    if (m != n) {
        AproxView()->SetIndexText(IntToText(m));
        Warn(QStringLiteral(" Запрошенный индекс ряда понижен в связи с") + kCrLf
             + QStringLiteral(" ограничениями метода или недостатком точек") + kCrLf
             + QStringLiteral(" в исходной табличной функции."));
        return;
    }
    switch (code) {
    case 1: RunLeastSquares(1, n); break;
    case 2: if (CheckInverseXDomain(n)) RunLeastSquares(2, n); break;
    case 3: if (CheckExpLimit(n)) RunLeastSquares(3, n); break;
    case 4: if (CheckLnDomain()) RunLeastSquares(4, n); break;
    default: break;
    }
}

void DispatchFourier(uint16_t code, int32_t n)
{
    const qsizetype points = TabFun.size();
    if (n < 0 || points < 3) return;
    const int64_t m = std::min<int64_t>(n, points / 2);
    if (m != n) {
        AproxView()->SetIndexText(IntToText(m));
        Warn(QStringLiteral(" Запрошенный индекс ряда понижен до уровня") + kCrLf
             + QStringLiteral(" интерполяции (см. теорему Котельникова).") + kCrLf
             + QStringLiteral(" Чтобы повысить индекс добавьте точки") + kCrLf
             + QStringLiteral(" в исходную табличную функциию."));
        return;
    }
    if (code == 101) RunFourier(n);
}

bool CheckExpLimit(int32_t n)
{
    const Extended xLast = TabFun.last().X;
    if (xLast * Extended(n) <= 100) return true;
    Fail(QStringLiteral(" Слишком большие значения аргумента табличной функции ( X = ") + FloatToText(xLast)
         + QStringLiteral(" ) ") + kCrLf + QStringLiteral(" или значение максимального индекса ряда ( n = ") + IntToText(n)
         + QStringLiteral(" )") + kCrLf + QStringLiteral(" Необходимо понизить индекс до ограничения ( n * X < ")
         + QStringLiteral("100") + QStringLiteral(" )"));
    return false;
}

bool CheckInverseXDomain(int32_t n)
{
    if (TabFun.first().X <= 0 && TabFun.last().X >= 0) {
        Fail(ZeroDomainText(QStringLiteral("1 / Х")));
        return false;
    }
    qsizetype best = 0;
    Extended smallest = fabsl(TabFun[0].X);
    for (qsizetype i = 1; i < TabFun.size(); ++i)
        if (fabsl(TabFun[i].X) < smallest) {
            smallest = fabsl(TabFun[i].X);
            best = i;
        }
    if (Extended(n) * log10l(1 / smallest) > 150) {
        Fail(NearZeroText(best));
        return false;
    }
    return true;
}

bool CheckLnDomain()
{
    if (TabFun.first().X <= 0 && TabFun.last().X >= 0) {
        Fail(ZeroDomainText(QStringLiteral("Ln ( Х )")));
        return false;
    }
    if (TabFun.first().X <= 1e-300L) {
        Fail(NearZeroText(0));
        return false;
    }
    return true;
}

void RunLeastSquares(uint16_t code, int32_t n)
{
    if (TabFun.size() <= 2) return;
    TBusy busy;
    TAproxCB cb;
    cb.TabFun = &TabFun;
    cb.RqExp = uint8_t(n);
    ReportTitle(QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
    LeastSquaresFit(code, cb);
    if (cb.Coeffs.isEmpty() || cb.ErrCode != 0) {
        ReportLine(cb.Msg);
        ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
        return;
    }
    ResultFamily = -1;
    ResultFuncCode = -1;
    ReportLine(QStringLiteral(" Максимальная степень n = ") + IntToText(cb.UsedExp));
    ReportLine(QStringLiteral("ВИД ФУНКЦИЙ РЯДА : ") + SeriesFormula);
    ReportLine(QStringLiteral("КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ РЯДА : "));
    AproxView()->SetTermSeriesText(SeriesFormula);
    AproxCoeffs = cb.Coeffs;
    SpectrAmpl = cb.Coeffs;
    for (qsizetype i = 0; i < AproxCoeffs.size(); ++i)
        ReportLine(QStringLiteral(" A") + IntToText(i) + QStringLiteral(" = ") + FloatToText(AproxCoeffs[i]));
    ResultFamily = 1;
    ResultFuncCode = code;
    CalcErrorStatistics(1, code);
    FillCoeffGrid(1);
    FillBasisList(1);
    ShowAproxSeries(300, 1, int16_t(code));
    AproxView()->PlotSpectrum(SpectrAmpl, SpectrAmpl.size() - 1, AproxColor);
    ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
}

void RunFourier(int32_t n)
{
    if (TabFun.size() <= 2) return;
    TBusy busy;
    ResultFamily = -1;
    ResultFuncCode = -1;
    ReportTitle(QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД ФУРЬЕ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
    FourierFit(uint16_t(n));
    if (FourierCoeffs.isEmpty()) {
        // A table whose X are all equal has no period: nothing was fitted.
        ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
        return;
    }
    ReportLine(QStringLiteral("    1. ВИД ФУНКЦИЙ РЯДА : ") + SeriesFormula + QStringLiteral("   где: Period = ( X кон - X нач )"));
    ReportLine(QStringLiteral("    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-1 :"));
    AproxView()->SetTermSeriesText(SeriesFormula);
    SpectrAmpl.resize(FourierCoeffs.size());
    const QChar tab(u'\t');
    for (qsizetype k = 0; k < FourierCoeffs.size(); ++k)
        ReportLine(QStringLiteral(" A") + IntToText(k) + QStringLiteral(" = ") + FloatToFixed7(FourierCoeffs[k].A) + tab
                   + QStringLiteral(" B") + IntToText(k) + QStringLiteral(" = ") + FloatToText(FourierCoeffs[k].B));
    ReportLine(QStringLiteral("    2. ВИД ФУНКЦИЙ РЯДА : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   где: Period = ( X кон - X нач )"));
    ReportLine(QStringLiteral("    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-2 :"));
    for (qsizetype k = 0; k < FourierCoeffs.size(); ++k) {
        ReportLine(QStringLiteral(" C") + IntToText(k) + QStringLiteral(" = ") + FloatToFixed7(FourierCoeffs[k].C) + tab
                   + QStringLiteral(" P") + IntToText(k) + QStringLiteral(" = ") + FloatToText(FourierCoeffs[k].P));
        SpectrAmpl[k] = FourierCoeffs[k].C;
    }
    ResultFamily = 2;
    ResultFuncCode = 101;
    CalcErrorStatistics(2, 101);
    FillCoeffGrid(2);
    FillBasisList(2);
    ShowAproxSeries(300, 2, 101);
    AproxView()->PlotSpectrum(SpectrAmpl, SpectrAmpl.size() - 1, AproxColor);
    ReportFinish(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
}

void FillCoeffGrid(int mode)
{
    if (!AproxView() || (mode != 1 && mode != 2)) return;
    const qsizetype count = mode == 1 ? AproxCoeffs.size() : FourierCoeffs.size();
    QVector<QString> cells;
    cells.reserve((count + 1) * 5);
    cells << QStringLiteral(" n") << QStringLiteral(" An") << QStringLiteral(" Bn") << QStringLiteral(" Cn") << QStringLiteral(" Pn");
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < count; ++i) {
        cells << IntToText(i);
        if (mode == 1) {
            cells << FloatToText(AproxCoeffs[i]) << blank << blank << blank;
        } else {
            const TFourierCoeff& c = FourierCoeffs[i];
            cells << FloatToText(c.A) << FloatToText(c.B) << FloatToText(c.C) << FloatToText(c.P);
        }
    }
    AproxView()->SetCoeffGrid(int(count + 1), cells);
}

void FillBasisList(int mode)
{
    if (!AproxView()) return;
    QList<QStringList> items;
    if (mode == 1 && !AproxCoeffs.isEmpty()) {
        items.reserve(AproxCoeffs.size());
        for (qsizetype i = 0; i < AproxCoeffs.size(); ++i) items.append({IntToText(i), FloatToExp6(AproxCoeffs[i])});
    } else if (mode == 2 && !FourierCoeffs.isEmpty()) {
        items.reserve(FourierCoeffs.size());
        for (qsizetype k = 0; k < FourierCoeffs.size(); ++k)
            items.append({IntToText(k), FloatToExp6(FourierCoeffs[k].A), FloatToExp6(FourierCoeffs[k].B)});
    }
    if (!items.isEmpty()) BasisChecked = QList<bool>(items.size(), false);
    AproxView()->SetBasisList(items);
}

void ShowAproxSeries(uint16_t count, int16_t family, int16_t code)
{
    if (!AproxView() || ResultFamily <= 0 || ResultFuncCode <= 0 || TabFun.isEmpty()) return;
    const Extended x0 = TabFun.first().X;
    const Extended w = TabFun.last().X - x0;
    TGraphArr pts(count);
    QVector<Extended> xs(count), ys(count);
    for (int i = 0; i < count; ++i) xs[i] = x0 + (w / count) * i;
    AproxValues(family, code, xs.constData(), ys.data(), count);
    for (int i = 0; i < count; ++i) pts[i] = {xs[i], ys[i]};
    AproxView()->PlotAproxCurve(pts);
}

