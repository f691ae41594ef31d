/*
 * Evaluates a formula by rewriting and splitting its text, with no token list or syntax tree.
 * Function calls go first, then other brackets: each is evaluated by itself, its result is written
 * back into the text, and the new text is evaluated from the start. Once no bracket is left, the
 * text is split at the loosest operator present and both sides are evaluated recursively, so the
 * order of the tests in eval() is the operator precedence. Errors are ordinary text values
 * starting with "ERREUR". The random generator is shared by all the recursive calls for one
 * formula.
 */
#include "tests/engine/ReferenceEvaluator.h"

#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "engine/RandomGenerator.h"
#include "tests/engine/DecimalReference.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace TrelkTesting {

using Trelk::Value;

namespace {

// Each name takes three letters and a comma, hence the step of 4 in eval(). The order matters: a
// call of an earlier name is reduced first, wherever it stands in the text.
const std::u16string kNames = u"int,abs,atn,cos,exp,fix,log,rnd,sgn,sin,sqr,tan";
constexpr std::size_t npos = std::u16string::npos;

// 0-based index → 1-based position p; p + ahead must stay within 16 bits.
bool fits(std::size_t index, std::size_t ahead = 0)
{
    // The last index to pass is 32766 with nothing ahead and 32765 with one character ahead.
    return index + 1 + ahead <= 32767;
}

Value err()
{
    return Value::fromText(u"ERREUR");
}

class Reference
{
public:
    explicit Reference(char16_t sep) : m_sep(sep) {}

    Value eval(std::u16string s)
    {
        // Adding 32 lowers A to Z and the accented capitals; 0xD7 is the multiplication sign, not
        // a letter. It also lowers error text that a bracket left in the formula, so that the
        // search for "erreur" below finds it.
        for (char16_t& c : s) {
            if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
                c = char16_t(c + 32);
        }
        // Reached not only by empty input but also by an operator with nothing on one side, such
        // as "5+".
        if (s.empty())
            return Value::fromText(u"ERREUR Vierge");
        if (const std::size_t p = s.find(u"erreur"); p != npos)
            return fits(p) ? Value::fromText(s.substr(p)) : err();

        for (std::size_t i = 0; i < kNames.size(); i += 4) {
            const std::u16string name = kNames.substr(i, 3);
            const std::size_t p = s.find(name + u"(");
            if (p == npos)
                continue;
            if (!fits(p + 3, 1))
                return err();
            const int c = Trelk::CloseParen(s, int(p + 3));
            // The message depends on the length as well: "int(2" gives "ERREUR Par sur int", while
            // a text too long for fits() gives plain "ERREUR".
            if (c < 0)
                return fits(s.size()) ? Value::fromText(u"ERREUR Par sur " + name) : err();
            if (!fits(std::size_t(c), 1))
                return err();
            // Both neighbours are tested before the argument is evaluated, so an operator error
            // takes precedence over an error inside the brackets.
            if (!Trelk::EdgeOk(std::u16string_view(s).substr(0, p), 1) ||
                !Trelk::EdgeOk(std::u16string_view(s).substr(std::size_t(c) + 1), 2))
                return Value::fromText(u"ERREUR opérateur");
            const std::optional<double> x = num(eval(s.substr(p + 4, std::size_t(c) - p - 4)));
            if (!x)
                return err();
            const std::optional<Value> r = apply(name, *x);
            if (!r)
                return err();
            // "2*int(3)+1" becomes "2*3+1" and starts over. The value travels as text, so later
            // steps see just the digits ValueToText wrote.
            return eval(s.substr(0, p) + Trelk::ValueToText(*r, m_sep) +
                        s.substr(std::size_t(c) + 1));
        }

        // This must follow the function loop, or the bracket of a call such as "sin(1)" would be
        // taken for a plain one.
        if (const std::size_t p = s.find(u'('); p != npos) {
            if (!fits(p, 1))
                return err();
            const int c = Trelk::CloseParen(s, int(p));
            if (c < 0)
                return fits(s.size()) ? Value::fromText(u"ERREUR Parenthèses") : err();
            if (!fits(std::size_t(c), 1))
                return err();
            if (!Trelk::EdgeOk(std::u16string_view(s).substr(0, p), 1) ||
                !Trelk::EdgeOk(std::u16string_view(s).substr(std::size_t(c) + 1), 2))
                return Value::fromText(u"ERREUR opérateur");
            // The inner value is not checked for being a number, unlike a function's argument; an
            // error text goes back into the formula and is picked up by the "erreur" search.
            const Value inner = eval(s.substr(p + 1, std::size_t(c) - p - 1));
            return eval(s.substr(0, p) + Trelk::ValueToText(inner, m_sep) +
                        s.substr(std::size_t(c) + 1));
        }

        // True for the sign in "1e+5", which belongs to the number; false in "e+1", where no digit
        // precedes the e.
        auto marker = [&](std::size_t i) {
            return i >= 2 && s[i - 1] == u'e' && s[i - 2] >= u'0' && s[i - 2] <= u'9';
        };
        auto left = [&](std::size_t p) { return s.substr(0, p); };
        auto right = [&](std::size_t p) { return s.substr(p + 1); };

        // No bracket is left here, so the operands cannot draw random numbers and the order in
        // which the two sides are evaluated does not matter.
        for (std::size_t p = s.find(u'+'); p != npos; p = s.find(u'+', p + 1)) {
            if (marker(p))
                continue;
            if (!fits(p, 1))
                return err();
            return sum(eval(left(p)), eval(right(p)), 1.0);
        }

        // The last subtraction: a "-" with a non-blank character before it (blanks skipped)
        // that is none of "*", "/", "\", "^", "-" and no exponent marker.
        std::size_t minus = npos;
        // Starting at 1 leaves a leading "-" as a sign. In "2--3" the second "-" follows another
        // and is skipped, so the split gives 2 and "-3". Taking the last match makes "9-3-2" mean
        // (9-3)-2.
        for (std::size_t p = 1; p < s.size(); ++p) {
            if (s[p] != u'-')
                continue;
            const std::size_t b = s.find_last_not_of(u' ', p - 1);
            if (b != npos && std::u16string_view(u"*/\\^-").find(s[b]) == npos && !marker(b + 1))
                minus = p;
        }
        if (minus != npos) {
            if (!fits(minus, 1))
                return err();
            return sum(eval(left(minus)), eval(right(minus)), -1.0);
        }

        if (const std::size_t p = s.find(u'*'); p != npos) {
            if (!fits(p, 1))
                return err();
            const Value l = eval(left(p));
            const Value r = eval(right(p));
            return binary(l, r, [](double a, double b) -> std::optional<double> { return a * b; });
        }

        if (const std::size_t p = s.rfind(u'\\'); p != npos) {
            if (!fits(p, 1))
                return err();
            const std::optional<double> a = num(eval(left(p)));
            const std::optional<double> b = num(eval(right(p)));
            if (!a || !b)
                return err();
            // Rounding to 15 digits comes first: 3.4999999999999996 becomes 3.5 and then 4, not 3.
            // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2.
            const double ra = std::nearbyint(ReferenceRoundToShown(*a));
            const double rb = std::nearbyint(ReferenceRoundToShown(*b));
            // Written as a negated range so that NaN fails too; the casts below are defined only
            // for values inside it.
            if (!(ra >= -2147483648.0 && ra <= 2147483647.0 && rb >= -2147483648.0 &&
                  rb <= 2147483647.0))
                return err();
            const auto ia = std::int32_t(ra);
            const auto ib = std::int32_t(rb);
            // Both cases are undefined in C++ integer division. Otherwise the quotient is cut
            // towards zero: -7\2 is -3.
            if (ib == 0 || (ia == INT32_MIN && ib == -1))
                return err();
            return Value::fromInteger(ia / ib);
        }

        if (const std::size_t p = s.rfind(u'/'); p != npos) {
            if (!fits(p, 1))
                return err();
            // The divisor is evaluated first, so a zero divisor is reported even when the left
            // side is no number.
            const std::optional<double> b = num(eval(right(p)));
            if (!b)
                return err();
            if (*b == 0.0)
                return Value::fromText(u"ERREUR division par 0");
            const std::optional<double> a = num(eval(left(p)));
            if (!a || !std::isfinite(*a / *b))
                return err();
            return Value::fromDouble(*a / *b);
        }

        // Splitting at the first "^" groups to the right: 2^3^2 is 2^9 = 512. A leading sign stays
        // with the base, so -2^2 is 4.
        if (const std::size_t p = s.find(u'^'); p != npos) {
            if (!fits(p, 1))
                return err();
            const Value l = eval(left(p));
            const Value r = eval(right(p));
            return binary(l, r, [](double a, double b) -> std::optional<double> {
                if ((a < 0.0 && b != std::trunc(b)) || (a == 0.0 && b < 0.0))
                    return std::nullopt;
                return std::pow(a, b);
            });
        }

        if (const std::size_t p = s.find(u'\u00B2'); p != npos) {
            if (!fits(p))
                return err();
            const std::optional<double> x = num(eval(left(p)));
            if (!x || !std::isfinite(*x * *x))
                return err();
            return Value::fromDouble(*x * *x);
        }
        if (const std::size_t p = s.find(u'v'); p != npos) {
            if (!fits(p, 1))
                return err();
            const std::optional<double> x = num(eval(right(p)));
            if (!x || *x < 0.0)
                return err();
            return Value::fromDouble(std::sqrt(*x));
        }
        if (const std::size_t p = s.find(u"pi"); p != npos)
            return fits(p) ? Value::fromDouble(s == u"-pi" ? -3.14159265358979 : 3.14159265358979)
                           : err();
        if (const std::size_t p = s.find(u'%'); p != npos) {
            if (!fits(p))
                return err();
            const std::optional<double> x = num(eval(left(p)));
            return x ? Value::fromDouble(*x / 100.0) : err();
        }
        // Only a lone e matches, after the operators have been split off. The result stays text,
        // with more digits than a double holds, and num() parses it if an operator needs it.
        if (s == u"e")
            return Value::fromText(u"2.7182818284590452353602874713527");
        if (s == u"-e")
            return Value::fromText(u"-2.7182818284590452353602874713527");
        const std::optional<double> x = Trelk::TextToNumber(s, m_sep);
        return x ? Value::fromDouble(*x) : err();
    }

private:
    // Text that does not parse gives nullopt, which callers turn into plain "ERREUR"; a more
    // detailed message from an operand is lost there.
    std::optional<double> num(const Value& v) const
    {
        switch (v.kind) {
        case Value::Kind::Double:
            return v.number;
        case Value::Kind::Integer:
            return double(v.integer);
        case Value::Kind::Single:
            return double(v.single);
        case Value::Kind::Text:
            break;
        }
        return Trelk::TextToNumber(v.text, m_sep);
    }

    template <typename Op> Value binary(const Value& l, const Value& r, Op op) const
    {
        const std::optional<double> a = num(l);
        const std::optional<double> b = num(r);
        if (!a || !b)
            return err();
        // An op refuses its operands with nullopt; overflow, as in 1e200 * 1e200, is caught by the
        // finite test.
        const std::optional<double> x = op(*a, *b);
        return x && std::isfinite(*x) ? Value::fromDouble(*x) : err();
    }

    // Sums and differences are decimal-exact where both operands stand for their 15-digit
    // forms; two integers (results of "\\" and sgn) add as they are.
    Value sum(const Value& l, const Value& r, double sign) const
    {
        if (l.kind == Value::Kind::Integer && r.kind == Value::Kind::Integer)
            return binary(
                l, r, [sign](double a, double b) -> std::optional<double> { return a + sign * b; });
        // Subtraction is addition of the negated operand: 0.3 - 0.1 gives 0.2, where the binary
        // difference is 0.19999999999999998.
        return binary(l, r,
                      [sign](double a, double b) { return ReferenceDecimalSum(a, sign * b); });
    }

    std::optional<Value> apply(const std::u16string& name, double x)
    {
        double r = 0.0;
        // int rounds down and fix towards zero: -1.5 gives -2 and -1. Both work on the 15-digit
        // form, so 0.9999999999999999 counts as 1.
        if (name == u"int")
            r = std::floor(ReferenceRoundToShown(x));
        else if (name == u"abs")
            r = std::fabs(x);
        else if (name == u"atn")
            r = std::atan(x);
        else if (name == u"cos")
            r = std::cos(x);
        else if (name == u"exp")
            r = std::exp(x);
        else if (name == u"fix")
            r = std::trunc(ReferenceRoundToShown(x));
        else if (name == u"log") {
            if (x <= 0.0)
                return std::nullopt;
            r = std::log(x);
        } else if (name == u"rnd") {
            if (std::fabs(x) > double(FLT_MAX))
                return std::nullopt;
            return Value::fromSingle(m_random.next(x));
        } else if (name == u"sgn")
            return Value::fromInteger(x > 0.0 ? 1 : (x < 0.0 ? -1 : 0));
        else if (name == u"sin")
            r = std::sin(x);
        else if (name == u"sqr") {
            if (x < 0.0)
                return std::nullopt;
            r = std::sqrt(x);
        } else if (name == u"tan")
            r = std::tan(x);
        // Catches overflow, such as exp(1000).
        if (!std::isfinite(r))
            return std::nullopt;
        return Value::fromDouble(r);
    }

    char16_t m_sep;
    // Advances with the rnd calls of one formula, in the order eval() reduces them;
    // ReferenceEvaluate builds a new one each time.
    Trelk::RandomGenerator m_random;
};

} // namespace

Trelk::Value ReferenceEvaluate(std::u16string_view text, char16_t decimalSeparator)
{
    return Reference(decimalSeparator).eval(std::u16string(text));
}

} // namespace TrelkTesting
