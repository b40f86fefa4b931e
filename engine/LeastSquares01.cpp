#include "engine/LeastSquares01.h"
// Placeholder until the fitting code lands.
Extended CalcPolinom(uint16_t, const QList<Extended>&, Extended) { return 0; }
Extended CalcPolinomSelected(bool, uint16_t, const QList<Extended>&, Extended) { return 0; }
