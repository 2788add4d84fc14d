/*
 * Both counts start from the same snapped quotient and differ in the last step alone. The step
 * must not be zero.
 */
#include "editor/shell/DecimalSteps.h"

#include <cmath>

namespace {
double SnappedQuotient(double value, double step)
{
    const double q = value / step;
    return std::round(q * 1e6) / 1e6;
}
}  // namespace

long long RoundedSteps(double value, double step)
{
    return std::llround(SnappedQuotient(value, step));  // halves away from zero
}

long long TruncatedSteps(double value, double step)
{
    return static_cast<long long>(std::trunc(SnappedQuotient(value, step)));
}
