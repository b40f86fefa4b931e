#include "plot/ShowGraph01.h"
// Placeholder until the graph views land.
void ClearAllGraphs() {}
