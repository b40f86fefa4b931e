/*
 * Gives MPFR numbers value semantics, so that tests can write ordinary arithmetic. Each number
 * owns its storage and carries its own precision. DefaultPrec is read when a number is created, so
 * it must be set before a calculation starts; changing it leaves existing numbers as they are.
 */
#pragma once
// A small RAII wrapper over MPFR for the high-precision oracles of the tests.
#include "core/ExtendedReal.h"
#include <mpfr.h>

class MpReal {
public:
    static inline mpfr_prec_t DefaultPrec = 256;
    MpReal()
    {
        mpfr_init2(v, DefaultPrec);
        mpfr_set_zero(v, 1);
    }
    // Not explicit, so plain numbers can be mixed into expressions with MpReal.
    MpReal(Extended x)
    {
        mpfr_init2(v, DefaultPrec);
        mpfr_set_ld(v, x, MPFR_RNDN);
    }
    // Takes the source's precision, so the copy is exact whatever DefaultPrec is now.
    MpReal(const MpReal& o)
    {
        mpfr_init2(v, mpfr_get_prec(o.v));
        mpfr_set(v, o.v, MPFR_RNDN);
    }
    // The target keeps its own precision, so a value from a more precise number is rounded here.
    MpReal& operator=(const MpReal& o)
    {
        mpfr_set(v, o.v, MPFR_RNDN);
        return *this;
    }
    ~MpReal() { mpfr_clear(v); }

    static MpReal Pi()
    {
        MpReal r;
        mpfr_const_pi(r.v, MPFR_RNDN);
        return r;
    }
    Extended Ld() const { return mpfr_get_ld(v, MPFR_RNDN); }
    double D() const { return mpfr_get_d(v, MPFR_RNDN); }

    // The result has DefaultPrec, not the operands' precision; the other operators that return a
    // new number do the same.
    friend MpReal operator+(const MpReal& a, const MpReal& b)
    {
        MpReal r;
        mpfr_add(r.v, a.v, b.v, MPFR_RNDN);
        return r;
    }
    friend MpReal operator-(const MpReal& a, const MpReal& b)
    {
        MpReal r;
        mpfr_sub(r.v, a.v, b.v, MPFR_RNDN);
        return r;
    }
    friend MpReal operator*(const MpReal& a, const MpReal& b)
    {
        MpReal r;
        mpfr_mul(r.v, a.v, b.v, MPFR_RNDN);
        return r;
    }
    friend MpReal operator/(const MpReal& a, const MpReal& b)
    {
        MpReal r;
        mpfr_div(r.v, a.v, b.v, MPFR_RNDN);
        return r;
    }
    MpReal operator-() const
    {
        MpReal r;
        mpfr_neg(r.v, v, MPFR_RNDN);
        return r;
    }
    // Rounds to the precision of the left operand, unlike a + b.
    MpReal& operator+=(const MpReal& b)
    {
        mpfr_add(v, v, b.v, MPFR_RNDN);
        return *this;
    }
    MpReal& operator-=(const MpReal& b)
    {
        mpfr_sub(v, v, b.v, MPFR_RNDN);
        return *this;
    }
    MpReal& operator*=(const MpReal& b)
    {
        mpfr_mul(v, v, b.v, MPFR_RNDN);
        return *this;
    }
    // False when either side is NaN.
    friend bool operator<(const MpReal& a, const MpReal& b) { return mpfr_less_p(a.v, b.v); }

    mpfr_t v;
};

inline MpReal Abs(const MpReal& a)
{
    MpReal r;
    mpfr_abs(r.v, a.v, MPFR_RNDN);
    return r;
}
inline MpReal Sqrt(const MpReal& a)
{
    MpReal r;
    mpfr_sqrt(r.v, a.v, MPFR_RNDN);
    return r;
}
inline MpReal Exp(const MpReal& a)
{
    MpReal r;
    mpfr_exp(r.v, a.v, MPFR_RNDN);
    return r;
}
inline MpReal Cos(const MpReal& a)
{
    MpReal r;
    mpfr_cos(r.v, a.v, MPFR_RNDN);
    return r;
}
inline MpReal Sin(const MpReal& a)
{
    MpReal r;
    mpfr_sin(r.v, a.v, MPFR_RNDN);
    return r;
}
// s and c must be two different objects; each result is rounded to the precision its target
// already has.
inline void SinCos(const MpReal& a, MpReal& s, MpReal& c) { mpfr_sin_cos(s.v, c.v, a.v, MPFR_RNDN); }
inline MpReal Log(const MpReal& a)
{
    MpReal r;
    mpfr_log(r.v, a.v, MPFR_RNDN);
    return r;
}
