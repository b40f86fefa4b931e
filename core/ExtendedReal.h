#pragma once
// The one real type of the program: the x87 80-bit extended format.
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384, "Extended must have a 15-bit exponent");
static_assert(std::numeric_limits<Extended>::is_iec559, "IEEE semantics (INF, NAN) are required");
