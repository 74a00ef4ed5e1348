#pragma once

// Internal: the decimal digits of a double, shared by the number and date
// formatting code.

#include <string>

namespace lw_decimal {

struct TDecimal
{
    enum Special { Finite, NaN, Inf };
    Special special = Finite;
    bool negative = false;
    // Significant digits without trailing zeros; empty for zero. The value is
    // 0.d1d2d3... x 10^exponent.
    std::string digits;
    int exponent = 0;
};

// The value rounded half away from zero to `precision` significant digits.
TDecimal toDecimal(double value, int precision);
// Rounds d half away from zero to `decimals` digits after the point.
void roundDecimals(TDecimal &d, int decimals);

} // namespace lw_decimal
