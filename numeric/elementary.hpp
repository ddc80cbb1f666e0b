// ln, exp, arctan, sin and cos of a double, evaluated in IEEE binary128
// (113-bit significand) with one fixed sequence of operations, so that the
// result is the same bits on every machine. Accurate to about 2^-105: a
// 6-byte or extended result rounded from it is the correctly rounded one in
// all but vanishingly rare cases.
#pragma once

#include "numeric/exact_decimal.hpp"

namespace numeric {

// The results as exact binary values (sticky false), for the caller to round.
BinaryValue lnOf(double x);  // x > 0
// exp(x) for |x| <= 12000; beyond that the caller knows the answer.
BinaryValue expOf(double x);
BinaryValue arctanOf(double x);
BinaryValue sinOf(double x);
BinaryValue cosOf(double x);

}  // namespace numeric
