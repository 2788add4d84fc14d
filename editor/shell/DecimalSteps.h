// Whole steps of a decimal value (tenths of a percent, tenths of a nanosecond, sample periods),
// counted as the user reads the decimal text and not as its binary double: 0.3 ns is three tenths
// (0.3 / 0.1 is 2.9999... in binary), and -12.35 % rounds half away from zero to -124 tenths.
// The quotient is first snapped to six decimals, which no entry of the editor carries, then
// rounded or cut.
#pragma once

// value / step, rounded half away from zero.
long long RoundedSteps(double value, double step);
// value / step, cut towards zero.
long long TruncatedSteps(double value, double step);
