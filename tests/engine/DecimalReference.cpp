/*
 * Adds decimals with GMP integers and rationals instead of floating point, rounding just once at
 * the end. ReferenceDecimalSum asks near() whether both operands lie close to their 15-digit
 * forms. If they do, it adds those forms as integers at a common power of ten; if not, it keeps
 * the binary sum. No state passes between calls.
 */
#include "tests/engine/DecimalReference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gmpxx.h>
#include <string>

namespace TrelkTesting {

namespace {

// mantissa × 10^exponent
struct Shown
{
    mpz_class mantissa;
    long exponent = 0;
};

Shown shown(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    // 1.5 prints as 1.50000000000000e+00; without the point that is 150000000000000, so the
    // exponent drops by 14. x must be finite, as "inf" has no 'e' to end the loop.
    return {mpz_class(digits, 10), std::strtol(p + 1, nullptr, 10) - 14};
}

mpq_class valueOf(const Shown& s)
{
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(s.exponent)));
    if (s.exponent >= 0)
        return mpq_class(s.mantissa * scale);
    mpq_class q(s.mantissa, scale);
    q.canonicalize();
    return q;
}

mpq_class exact(double x)
{
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), x);
    return q;
}

// The gap between |x| and the next larger double (below DBL_MAX, the gap below it).
double gap(double x)
{
    x = std::fabs(x);
    const double next = std::nextafter(x, INFINITY);
    return std::isinf(next) ? x - std::nextafter(x, 0.0) : next - x;
}

// 0.1 passes, but 1.0 / 3 fails: its 15-digit form is about 3.3e-16 away and two gaps are about
// 1.1e-16.
bool near(double x)
{
    return abs(exact(x) - valueOf(shown(x))) <= 2 * exact(gap(x));
}

} // namespace

std::optional<double> ReferenceDecimalSum(double a, double b)
{
    const double sum = a + b;
    if (!std::isfinite(sum))
        return std::nullopt;
    if (!near(a) || !near(b))
        return sum;
    const Shown x = shown(a);
    const Shown y = shown(b);
    // The smaller exponent keeps both unsigned powers below from going negative.
    const long exponent = std::min(x.exponent, y.exponent);
    mpz_class xScale;
    mpz_class yScale;
    mpz_ui_pow_ui(xScale.get_mpz_t(), 10, static_cast<unsigned long>(x.exponent - exponent));
    mpz_ui_pow_ui(yScale.get_mpz_t(), 10, static_cast<unsigned long>(y.exponent - exponent));
    const mpz_class total = x.mantissa * xScale + y.mantissa * yScale;
    const double rounded =
        std::strtod((total.get_str() + "e" + std::to_string(exponent)).c_str(), nullptr);
    if (std::isinf(rounded))
        return std::nullopt;
    return rounded == 0.0 ? 0.0 : rounded;
}

double ReferenceRoundToShown(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    return std::strtod(text, nullptr);
}

} // namespace TrelkTesting
