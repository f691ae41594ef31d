#include "engine/DecimalSum.h"

#include "engine/DecimalForm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// A double x stands for its 15-significant-digit form F when |x - F| is at most two gaps
// between x and the next larger double. Most operands are decided with 128-bit integers:
// |x|/10^k is a fraction n/den of such integers, F's mantissa is that fraction rounded half
// to even, and the distance compares as integers. Subnormals and magnitudes beyond that
// range use natural numbers of up to 1152 bits instead. A sum of two forms is a 128-bit
// integer times a power of ten unless their exponents lie far apart; then it is written out
// in decimal digits for std::from_chars to round.

namespace Trelk {

namespace {

using Wide = unsigned __int128;
using SignedWide = __int128;

constexpr std::int64_t kLowest = 100000000000000;  // 10^14
constexpr std::int64_t kBeyond = 1000000000000000; // 10^15

using Form = DecimalForm;

template <unsigned Base, std::size_t Count> constexpr std::array<Wide, Count> powers()
{
    std::array<Wide, Count> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < Count; ++i)
        p[i] = p[i - 1] * Base;
    return p;
}
constexpr auto kFives = powers<5, 32>();
constexpr auto kTens = powers<10, 21>();
constexpr auto kTens64 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();
constexpr std::array<double, 23> kExactTens = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^-22 .. 10^22, the negative ones not exact: a wrong guess is corrected below.
constexpr auto kPowersOfTen = [] {
    std::array<double, 45> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int e = int(i) - 22;
        p[i] = e >= 0 ? kExactTens[std::size_t(e)] : 1.0 / kExactTens[std::size_t(-e)];
    }
    return p;
}();

// |x|/10^k = n/den for |x| = m·2^q, with whole = floor(n/den) and rest = n mod den; two gaps
// between doubles are bound/den.
struct Scaled
{
    Wide n, den, bound, whole, rest;
};

// Nothing where the integers would not fit in 128 bits.
std::optional<Scaled> scaled(std::uint64_t m, int q, int k)
{
    Scaled f{};
    if (k < 0) {
        const int j = -k;
        const int shift = -(q + j);
        if (j >= int(kFives.size()) || shift <= 0 || shift >= 100)
            return std::nullopt;
        f.n = Wide(m) * kFives[std::size_t(j)];
        f.den = Wide(1) << shift;
        f.bound = 2 * kFives[std::size_t(j)];
        f.whole = f.n >> shift;
        f.rest = f.n & (f.den - 1);
        return f;
    }
    const int s = q - k;
    if (k > 27 || s > 64 || s < -64)
        return std::nullopt;
    f.n = s >= 0 ? Wide(m) << s : Wide(m);
    f.den = s >= 0 ? kFives[std::size_t(k)] : kFives[std::size_t(k)] << -s;
    f.bound = s >= 0 ? Wide(2) << s : Wide(2);
    f.whole = f.n / f.den;
    f.rest = f.n % f.den;
    return f;
}

// The 15-digit form of ±(n/den)·10^k, rounded half to even, and whether the number lies
// within two gaps of it.
Form roundedForm(bool negative, const Scaled& f, int k, bool& near)
{
    const bool up = 2 * f.rest > f.den || (2 * f.rest == f.den && (f.whole & 1) != 0);
    near = (up ? f.den - f.rest : f.rest) <= f.bound;
    auto mantissa = std::int64_t(f.whole) + (up ? 1 : 0);
    int exponent = k;
    if (mantissa == kBeyond) {
        mantissa = kLowest;
        ++exponent;
    }
    return {negative ? -mantissa : mantissa, exponent};
}

// The form of a nonzero double and whether the double lies within two gaps of it; false
// where the integers would not fit in 128 bits.
bool fastForm(double x, Form& form, bool& near)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased == 0)
        return false;
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // |x| = m·2^q, and 2^q is the gap to the next larger double.
    const int q = biased - 1075;
    // floor(log10 |x|) is d or d + 1; a look at a power of ten mostly tells which.
    int d = ((q + 52) * 78913) >> 18;
    if (const int next = d + 1 + 22; next >= 0 && next < int(kPowersOfTen.size()) &&
                                     std::fabs(x) >= kPowersOfTen[std::size_t(next)])
        ++d;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = d - 14;
        const std::optional<Scaled> f = scaled(m, q, k);
        if (!f)
            return false;
        if (f->whole >= Wide(kBeyond)) {
            ++d;
            continue;
        }
        if (f->whole < Wide(kLowest)) {
            --d;
            continue;
        }
        form = roundedForm(x < 0, *f, k, near);
        return true;
    }
    return false;
}

// A natural number of up to 1152 bits, enough for every product below: m·5^j, M·2^s and
// the like for the whole double range, including subnormals.
struct Natural
{
    std::array<std::uint64_t, 18> limbs{};
    std::size_t size = 0;
};

Natural natural(std::uint64_t value)
{
    Natural n;
    if (value != 0) {
        n.limbs[0] = value;
        n.size = 1;
    }
    return n;
}

void multiply(Natural& n, std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n.size; ++i) {
        const Wide product = Wide(n.limbs[i]) * factor + carry;
        n.limbs[i] = std::uint64_t(product);
        carry = std::uint64_t(product >> 64);
    }
    if (carry != 0)
        n.limbs[n.size++] = carry;
}

Natural& timesPowers(Natural& n, int fives, int twos)
{
    for (; fives > 0; fives -= 27)
        multiply(n, std::uint64_t(kFives[std::size_t(std::min(fives, 27))]));
    if (n.size == 0 || twos == 0)
        return n;
    const auto whole = std::size_t(twos / 64);
    const int bits = twos % 64;
    n.limbs[n.size] = 0;
    for (std::size_t i = n.size + 1; i-- > 0;) {
        const std::uint64_t high = n.limbs[i] << bits;
        const std::uint64_t low = i > 0 && bits != 0 ? n.limbs[i - 1] >> (64 - bits) : 0;
        n.limbs[i + whole] = high | low;
    }
    std::fill_n(n.limbs.begin(), whole, 0);
    n.size += whole + 1;
    while (n.size > 0 && n.limbs[n.size - 1] == 0)
        --n.size;
    return n;
}

int compare(const Natural& a, const Natural& b)
{
    if (a.size != b.size)
        return a.size < b.size ? -1 : 1;
    for (std::size_t i = a.size; i-- > 0;) {
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    }
    return 0;
}

// a - b, for a ≥ b.
Natural difference(Natural a, const Natural& b)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.size; ++i) {
        const std::uint64_t subtrahend = i < b.size ? b.limbs[i] : 0;
        const std::uint64_t result = a.limbs[i] - subtrahend - borrow;
        borrow = (a.limbs[i] < subtrahend || (a.limbs[i] == subtrahend && borrow != 0)) ? 1 : 0;
        a.limbs[i] = result;
    }
    while (a.size > 0 && a.limbs[a.size - 1] == 0)
        --a.size;
    return a;
}

// Subnormals and far magnitudes: the form from std::to_chars, the distance with natural
// numbers.
void exactForm(double x, Form& form, bool& near)
{
    const double magnitude = std::fabs(x);
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
    std::int64_t mantissa = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            mantissa = mantissa * 10 + (*p - '0');
    }
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    const int k = exponent - 14;
    form = {x < 0 ? -mantissa : mantissa, k};

    // |x| = m·2^q, and 2^q is the gap to the next larger double, subnormals included.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = int(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const std::uint64_t m = biased != 0 ? fraction | (std::uint64_t(1) << 52) : fraction;
    const int q = biased != 0 ? biased - 1075 : -1074;
    // |m·2^q - M·10^k| ≤ 2^(q+1), each side times 5^-fives·2^-twos to make it whole.
    const int fives = std::min(k, 0);
    const int twos = std::min(q, k);
    Natural limit = natural(1);
    timesPowers(limit, -fives, 0);
    Natural a = limit;
    multiply(a, m);
    timesPowers(a, 0, q - twos);
    timesPowers(limit, 0, q + 1 - twos);
    Natural b = natural(std::uint64_t(mantissa));
    timesPowers(b, k - fives, k - twos);
    near = compare(compare(a, b) >= 0 ? difference(a, b) : difference(b, a), limit) <= 0;
}

// A nonnegative digits × 10^exponent, digits most significant first.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

// Both written with the smaller exponent and as many digits, so that they compare as texts.
void align(Decimal& a, Decimal& b)
{
    const int exponent = std::min(a.exponent, b.exponent);
    a.digits.append(std::size_t(a.exponent - exponent), '0');
    b.digits.append(std::size_t(b.exponent - exponent), '0');
    a.exponent = b.exponent = exponent;
    const std::size_t size = std::max(a.digits.size(), b.digits.size());
    a.digits.insert(0, size - a.digits.size(), '0');
    b.digits.insert(0, size - b.digits.size(), '0');
}

// a + b or a - b (a ≥ b) of aligned numbers.
Decimal combine(const Decimal& a, const Decimal& b, bool subtract)
{
    Decimal r{std::string(a.digits.size() + 1, '0'), a.exponent};
    int carry = 0;
    for (std::size_t i = a.digits.size(); i-- > 0;) {
        int digit = (a.digits[i] - '0') + (subtract ? -(b.digits[i] - '0') : b.digits[i] - '0');
        digit += carry;
        carry = digit < 0 ? -1 : (digit > 9 ? 1 : 0);
        r.digits[i + 1] = char('0' + digit - 10 * carry);
    }
    r.digits[0] = char('0' + carry);
    r.digits.erase(0, std::min(r.digits.find_first_not_of('0'), r.digits.size() - 1));
    return r;
}

// The last double made from a form of at most 15 digits in the normal range, with that
// form: it stands for it. In a chain of sums the running total is the next operand, and
// its form need not be worked out again.
//
// The slot is found again by the double's bits rather than handed along with the total,
// because the total leaves DecimalSum as a plain double and comes back as one by many
// roads: the evaluator's chains read from either end, a group in parentheses returned as an
// operand, a difference that is a term of a sum, int, fix and "\" through RoundToShown.
// Carrying the form along would put it into every one of those paths. A match by bits is
// right whoever made the double, since a normal double made from at most 15 digits has
// those digits as its form: the slot saves work and never changes a result. It is
// thread_local so that DecimalSum stays safe to call from several threads at once, without
// a lock on every sum.
struct KnownForm
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    Form form;
};
thread_local KnownForm lastMade;

// Whether x stands for its form, and the form.
bool nearForm(double x, Form& form)
{
    if (x == 0.0) {
        form = {};
        return true;
    }
    if (std::bit_cast<std::uint64_t>(x) == lastMade.bits) {
        form = lastMade.form;
        return true;
    }
    bool near = false;
    if (!fastForm(x, form, near))
        exactForm(x, form, near);
    return near;
}

// The double nearest to ±digits × 10^exponent; nothing when it is beyond the doubles.
std::optional<double> nearest(bool negative, std::string_view digits, int exponent)
{
    char small[64];
    std::string large;
    const std::size_t capacity = digits.size() + 16;
    char* text = small;
    if (capacity > sizeof small) {
        large.resize(capacity);
        text = large.data();
    }
    char* end = std::copy(digits.begin(), digits.end(), text);
    *end++ = 'e';
    end = std::to_chars(end, text + capacity, exponent).ptr;
    double value = 0.0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (int(digits.size()) + exponent > 0)
            return std::nullopt;
        value = 0.0;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// The number of decimal digits of a nonzero n.
int decimalDigits(std::uint64_t n)
{
    // bit_width·1233/4096 is floor(log10 2^bit_width), so it errs by at most one.
    const int guess = (std::bit_width(n) * 1233) >> 12;
    return guess + (n >= kTens64[std::size_t(guess)] ? 1 : 0);
}

std::optional<double> nearest(bool negative, std::uint64_t digits, int exponent)
{
    int count = decimalDigits(digits);
    while (count > 15 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
        --count;
    }
    constexpr std::uint64_t kExact = std::uint64_t(1) << 53;
    if (digits > kExact || exponent < -22 || exponent > 22) {
        char text[24];
        const char* end = std::to_chars(text, text + sizeof text, digits).ptr;
        return nearest(negative, std::string_view(text, std::size_t(end - text)), exponent);
    }
    // Both factors are exact doubles, so one operation rounds correctly.
    const auto m = double(digits);
    double value = exponent >= 0 ? m * kExactTens[std::size_t(exponent)]
                                 : m / kExactTens[std::size_t(-exponent)];
    if (negative)
        value = -value;
    if (count <= 15) {
        const auto mantissa = std::int64_t(digits * kTens64[std::size_t(15 - count)]);
        lastMade = {std::bit_cast<std::uint64_t>(value),
                    {negative ? -mantissa : mantissa, exponent - (15 - count)}};
    }
    return value;
}

std::optional<double> nearest(bool negative, Wide magnitude, int exponent)
{
    // Trailing zeros go first, until the number fits in 64 bits: a 128-bit division is slow.
    constexpr Wide kNarrow = std::numeric_limits<std::uint64_t>::max();
    while (magnitude > kNarrow && magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    if (magnitude <= kNarrow)
        return nearest(negative, std::uint64_t(magnitude), exponent);
    char digits[40];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return nearest(negative, std::string_view(p, std::size_t(end - p)), exponent);
}

std::optional<double> valueOf(const Form& form)
{
    return nearest(form.mantissa < 0, std::uint64_t(std::llabs(form.mantissa)), form.exponent);
}

// Whole numbers below 10^15, zero among them, are their own forms.
bool isOwnForm(double x)
{
    return std::fabs(x) < 1e15 && double(std::int64_t(x)) == x;
}

std::optional<double> sumOfForms(const Form& a, const Form& b)
{
    if (a.mantissa == 0)
        return valueOf(b);
    if (b.mantissa == 0)
        return valueOf(a);
    const int exponent = std::min(a.exponent, b.exponent);
    const auto aScale = std::size_t(a.exponent - exponent);
    const auto bScale = std::size_t(b.exponent - exponent);
    // Mantissas below 10^15 times at most 10^3 add up within 64 bits.
    if (aScale <= 3 && bScale <= 3) {
        const std::int64_t sum =
            a.mantissa * std::int64_t(kTens64[aScale]) + b.mantissa * std::int64_t(kTens64[bScale]);
        if (sum == 0)
            return 0.0;
        return nearest(sum < 0, std::uint64_t(sum < 0 ? -sum : sum), exponent);
    }
    if (aScale < kTens.size() && bScale < kTens.size()) {
        const SignedWide sum = SignedWide(a.mantissa) * SignedWide(kTens[aScale]) +
                               SignedWide(b.mantissa) * SignedWide(kTens[bScale]);
        if (sum == 0)
            return 0.0;
        return nearest(sum < 0, Wide(sum < 0 ? -sum : sum), exponent);
    }
    Decimal x{std::to_string(std::llabs(a.mantissa)), a.exponent};
    Decimal y{std::to_string(std::llabs(b.mantissa)), b.exponent};
    align(x, y);
    const bool aNegative = a.mantissa < 0;
    const bool bNegative = b.mantissa < 0;
    Decimal sum;
    bool negative = aNegative;
    if (aNegative == bNegative) {
        sum = combine(x, y, false);
    } else if (x.digits >= y.digits) {
        sum = combine(x, y, true);
    } else {
        sum = combine(y, x, true);
        negative = bNegative;
    }
    return nearest(negative, sum.digits, sum.exponent);
}

} // namespace

bool FormOf(double x, DecimalForm& form)
{
    return nearForm(x, form);
}

std::optional<double> NearestDouble(const DecimalForm& form)
{
    return valueOf(form);
}

std::optional<double> DecimalSum(double a, double b)
{
    const double sum = a + b;
    if (!std::isfinite(sum))
        return std::nullopt;
    // The double sum of two whole numbers below 10^15 is already their exact sum rounded.
    if (isOwnForm(a) && isOwnForm(b))
        return sum;
    Form aForm;
    Form bForm;
    if (!nearForm(a, aForm) || !nearForm(b, bForm))
        return sum;
    return sumOfForms(aForm, bForm);
}

} // namespace Trelk
