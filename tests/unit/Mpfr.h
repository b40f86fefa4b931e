#pragma once
// A small RAII wrapper over MPFR for the high-precision oracles of the tests.
#include "core/ExtendedReal.h"
#include <mpfr.h>

class TMp {
public:
    static inline mpfr_prec_t DefaultPrec = 256;
    TMp() { mpfr_init2(v, DefaultPrec); mpfr_set_zero(v, 1); }
    TMp(Extended x) { mpfr_init2(v, DefaultPrec); mpfr_set_ld(v, x, MPFR_RNDN); }
    TMp(const TMp& o) { mpfr_init2(v, mpfr_get_prec(o.v)); mpfr_set(v, o.v, MPFR_RNDN); }
    TMp& operator=(const TMp& o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
    ~TMp() { mpfr_clear(v); }

    static TMp Pi() { TMp r; mpfr_const_pi(r.v, MPFR_RNDN); return r; }
    Extended Ld() const { return mpfr_get_ld(v, MPFR_RNDN); }
    double D() const { return mpfr_get_d(v, MPFR_RNDN); }

    friend TMp operator+(const TMp& a, const TMp& b) { TMp r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
    friend TMp operator-(const TMp& a, const TMp& b) { TMp r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
    friend TMp operator*(const TMp& a, const TMp& b) { TMp r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
    friend TMp operator/(const TMp& a, const TMp& b) { TMp r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
    TMp operator-() const { TMp r; mpfr_neg(r.v, v, MPFR_RNDN); return r; }
    TMp& operator+=(const TMp& b) { mpfr_add(v, v, b.v, MPFR_RNDN); return *this; }
    TMp& operator-=(const TMp& b) { mpfr_sub(v, v, b.v, MPFR_RNDN); return *this; }
    TMp& operator*=(const TMp& b) { mpfr_mul(v, v, b.v, MPFR_RNDN); return *this; }
    friend bool operator<(const TMp& a, const TMp& b) { return mpfr_less_p(a.v, b.v); }

    mpfr_t v;
};

inline TMp Abs(const TMp& a) { TMp r; mpfr_abs(r.v, a.v, MPFR_RNDN); return r; }
inline TMp Sqrt(const TMp& a) { TMp r; mpfr_sqrt(r.v, a.v, MPFR_RNDN); return r; }
inline TMp Exp(const TMp& a) { TMp r; mpfr_exp(r.v, a.v, MPFR_RNDN); return r; }
inline TMp Cos(const TMp& a) { TMp r; mpfr_cos(r.v, a.v, MPFR_RNDN); return r; }
inline TMp Sin(const TMp& a) { TMp r; mpfr_sin(r.v, a.v, MPFR_RNDN); return r; }
inline void SinCos(const TMp& a, TMp& s, TMp& c) { mpfr_sin_cos(s.v, c.v, a.v, MPFR_RNDN); }
