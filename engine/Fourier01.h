#pragma once
// Fourier series over the period X(last) - X(first).
#include "core/MainData.h"
#include <cstdint>

void FourierFit(uint16_t n);
// Value of the complete series at X.
Extended CalcFourierFuncAB(Extended x);
// Value at X of the series restricted to the ticked harmonics (BasisChecked) when selectedOnly.
Extended CalcFourierSelected(bool selectedOnly, Extended x);
