#include "core/Document.h"
#include "core/NumberText.h"

// The final letter of the least-squares titles is the Cyrillic capital Ha; the formulas use Latin X.
const std::array<TSelectorData, 5> MethodTable = {{
    {SeriesFamily::LeastSquares, Basis::Power, u"Метод наименьших квадратов для степенного ряда от Х", u" Un = An * ( X ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Inverse, u"Метод наименьших квадратов для степенного ряда от (1 / Х )", u" Un = An * (( 1 / X ) ^ n )"},
    {SeriesFamily::LeastSquares, Basis::Exp, u"Метод наименьших квадратов для степенного ряда от Exp ( Х )", u" Un = An * Exp ( n * X )"},
    {SeriesFamily::LeastSquares, Basis::Ln, u"Метод наименьших квадратов для степенного ряда от Ln ( Х )", u" Un = An * ( Ln ( X ) ^ n )"},
    {SeriesFamily::Fourier, Basis::Fourier, u"Разложение в ряд Фурье по Sin и Cos на интервале Period = X кон - X нач.",
     u" Un =  An * Sin ( n * ( 2 * Pi / Period ) * X ) + Bn * Cos ( n * ( 2 * Pi / Period ) * X )"},
}};

QString ProjectFileName;
bool NeedSortFlag = false;
TGraphArr TabFun;
TColor TabFunColor = 0;
int32_t SelectedMethod = 0;
int32_t ResultFamily = 0;
int32_t ResultFuncCode = 0;
QList<Extended> AproxCoeffs;
Extended FourierPeriod = 0;
QList<TFourierCoeff> FourierCoeffs;
TGraphArr AproxFun;
TColor AproxColor = 0;
TGraphArr ErrFun;
TErrorStatistics ErrorStatistics;
QList<Extended> SpectrAmpl;
QList<bool> BasisChecked;
TColor BasisColor = 0;

FittedSeries CurrentSeries()
{
    FittedSeries s;
    if (ResultFamily == int32_t(SeriesFamily::LeastSquares)) {
        s.Family = SeriesFamily::LeastSquares;
        s.Code = Basis(ResultFuncCode);
        s.Coeffs = AproxCoeffs;
    } else if (ResultFamily == int32_t(SeriesFamily::Fourier)) {
        s.Family = SeriesFamily::Fourier;
        s.Code = Basis(ResultFuncCode);
        s.Period = FourierPeriod;
        s.Harmonics = FourierCoeffs;
    }
    return s;
}

NumericsWorkspace& RunWorkspace()
{
    static NumericsWorkspace workspace;
    return workspace;
}

bool TextToFloat(const QString& text, Extended& value) { return ParseFloatText(text, value); }

void ResetMainDataState()
{
    ProjectFileName.clear();
    NeedSortFlag = false;
    TabFun.clear();
    TabFunColor = 0;
    SelectedMethod = 0;
    ResultFamily = 0;
    ResultFuncCode = 0;
    AproxCoeffs.clear();
    FourierPeriod = 0;
    FourierCoeffs.clear();
    AproxFun.clear();
    AproxColor = 0;
    ErrFun.clear();
    ErrorStatistics = TErrorStatistics{};
    SpectrAmpl.clear();
    BasisChecked.clear();
    BasisColor = 0;
}
