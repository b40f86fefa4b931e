#pragma once
// The three graph views: table and series, spectrum, series from ticked coefficients.

// Clears the three graphs.
void ClearAllGraphs();
