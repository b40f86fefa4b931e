#include "engine/Fourier01.h"
// Placeholder until the fitting code lands.
void FourierFit(uint16_t) {}
Extended CalcFourierFuncAB(Extended) { return 0; }
Extended CalcFourierSelected(bool, Extended) { return 0; }
