/*
 * Runs expressions as text through Evaluate and ValueToText and compares the text that comes out,
 * numbers and error messages alike, with what is expected. The table tests build rows in their
 * _data slots and hand them to check(). The others hold the engine against independent results:
 * exact rationals for decimal sums, and a plain rewriting evaluator for random keypad-like input.
 * CloseParen and EdgeOk are called directly. The random-number test depends on generator state
 * that lives on between Evaluate calls, so its statements must stay in order.
 */
#include "engine/DecimalSum.h"
#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "tests/engine/DecimalReference.h"
#include "tests/engine/ReferenceEvaluator.h"

#include <QString>
#include <QTest>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gmpxx.h>
#include <random>
#include <string>

using namespace Trelk;

namespace {

// The same separator is used for reading the input and writing the result. A text result such as
// an error message takes the same way out as a number.
QString eval(const QString& text, QChar separator)
{
    const Value value = Evaluate(text.toStdU16String(), separator.unicode());
    return QString::fromStdU16String(ValueToText(value, separator.unicode()));
}

// A lone "e" returns this text with its 31 decimals and its point, whatever the separator. Once e
// takes part in a calculation the result has the usual 15 digits.
const QString eText = QStringLiteral("2.7182818284590452353602874713527");

} // namespace

// Qt Test pairs slots by name: x_data() fills the table and x() then runs once per row. A slot
// without such a partner runs once.
class TestEvaluator : public QObject
{
    Q_OBJECT

private:
    // One row per separator; the "." row swaps every "," of input and result for ".".
    static void both(const char* name, const QString& input, const QString& expected)
    {
        // The separator goes into the row name so that a failure tells which half of the pair
        // broke.
        QTest::addRow("%s [,]", name) << input << QChar(',') << expected;
        // QString::replace changes the string in place, so the swap needs copies of the const
        // parameters.
        QString pointInput = input;
        QString pointExpected = expected;
        QTest::addRow("%s [.]", name)
            << pointInput.replace(',', '.') << QChar('.') << pointExpected.replace(',', '.');
    }
    // For rows whose outcome depends on the separator itself. "1.5*2" fails under "," and gives 3
    // under ".", which both() cannot express because it expects the same outcome twice.
    static void one(const char* name, const QString& input, QChar separator,
                    const QString& expected)
    {
        QTest::addRow("%s [%c]", name, char(separator.unicode())) << input << separator << expected;
    }
    // Must run before the first row is added. The order and types here have to match what both()
    // and one() stream in, and the names what check() fetches.
    static void columns()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
    }

private slots:
    void messages_data();
    void messages() { check(); }
    void arithmetic_data();
    void arithmetic() { check(); }
    void chains_data();
    void chains() { check(); }
    void signs_data();
    void signs() { check(); }
    void exponentsAndE_data();
    void exponentsAndE() { check(); }
    void keysAndConstants_data();
    void keysAndConstants() { check(); }
    void functions_data();
    void functions() { check(); }
    void separators_data();
    void separators() { check(); }
    void decimalSums_data();
    void decimalSums() { check(); }
    void decimalSumRule();
    void decimalChainsAreExact();

    void random();
    void depthAndLength_data();
    void depthAndLength();
    void positionLimit_data();
    void positionLimit();

    void matchesReference_data();
    void matchesReference();

    void closeParen_data();
    void closeParen();
    void edgeOk_data();
    void edgeOk();

private:
    // A failing QCOMPARE returns from this function only. It is the last statement here and the
    // calling slots do nothing afterwards, so nothing runs on a failed row.
    void check()
    {
        QFETCH(QString, input);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        QCOMPARE(eval(input, separator), expected);
    }
};

// Two spellings of a message matter here. One raised at the top level keeps its capitals, while
// one that was put back into the text, or typed there, comes out in lower case from the word
// "erreur" onwards.
void TestEvaluator::messages_data()
{
    columns();
    both("empty", "", "ERREUR Vierge");
    both("blanks only", "   ", "ERREUR");
    // The empty inner text gives "ERREUR Vierge" as in the first row; passing through the group
    // turns it to lower case.
    both("empty group", "()", "erreur vierge");
    both("empty argument", "sin()", "ERREUR");
    both("unclosed call", "sin(0", "ERREUR Par sur sin");
    both("unclosed call upper case", "TAN(1+(2)", "ERREUR Par sur tan");
    both("unclosed group", "(2+3", "ERREUR Parenthèses");
    both("digit before group", "2(3)", "ERREUR opérateur");
    both("square after group", "(3)²", "ERREUR opérateur");
    both("percent after group", "(50)%", "ERREUR opérateur");
    both("digit after call", "sin(1)2", "ERREUR opérateur");
    both("root before group", "2v(4)", "ERREUR opérateur");
    // The group's own content would fail with a division by zero. The operator message shows that
    // the neighbours of a group are checked before its content is evaluated.
    both("edge before the argument is read", "2(1/0)", "ERREUR opérateur");
    both("division by zero", "1/0", "ERREUR division par 0");
    both("division by a zero group", "1/(2-2)", "ERREUR division par 0");
    both("division by minus zero", "1/-0", "ERREUR division par 0");
    // The group's message replaces the group in the text, so the "*2" behind it stays attached to
    // the message.
    both("message out of a group", "(1/0)*2", "erreur division par 0*2");
    both("message as an operand", "2+1/0", "ERREUR");
    // Divisions group left, so 3/0 is worked out first and its message becomes a dividend that is
    // not a number. In the next row the zero belongs to the outermost division, which reports it
    // by name.
    both("message as a dividend", "3/0/2", "ERREUR");
    both("zero as the last divisor", "3/2/0", "ERREUR division par 0");
    both("message as a function argument", "sin(1/0)", "ERREUR");
    both("integer division by zero", "5\\0", "ERREUR");
    both("integer division by a half", "5\\0,5", "ERREUR");
    both("not a number", "abc", "ERREUR");
    both("stray close", "2)+1", "ERREUR");
    both("typed message", "1+Erreur Parenthèses", "erreur parenthèses");
    both("typed message upper case", "ERREUR X", "erreur x");
    both("lone operator", "+", "ERREUR");
    both("operator at the end", "2*", "ERREUR");
    both("negative square root", "v-4", "ERREUR");
    both("log of zero", "log(0)", "ERREUR");
    both("log of a negative", "log(-1)", "ERREUR");
    both("square root of a negative", "sqr(-1)", "ERREUR");
    both("exp overflow", "exp(1000)", "ERREUR");
    both("product overflow", "1E+200*1E+200", "ERREUR");
    both("sum overflow", "1,7E+308+1,7E+308", "ERREUR");
    both("square overflow", "1E+200²", "ERREUR");
    // The minus belongs to the base, so this is the square root of -8 and not the negative of a
    // root.
    both("negative base, fractional power", "-8^0,5", "ERREUR");
    both("zero to a negative power", "0^-1", "ERREUR");
    // The quotient would be 2147483648, one more than a signed 32-bit integer holds.
    both("integer division overflow", "-2147483648\\-1", "ERREUR");
    both("integer division at the range's end", "-2147483648\\1", "-2147483648");
    // The quotient 1500000000 would fit in 32 bits, but the operand 3000000000 does not, and the
    // operands have to fit too.
    both("integer division out of range", "3000000000\\2", "ERREUR");
    both("number too large", "1E+999", "ERREUR");
    // The argument is narrowed to single precision, whose largest value is about 3,4E+38.
    both("rnd beyond single range", "rnd(-1E+300)", "ERREUR");
}

void TestEvaluator::arithmetic_data()
{
    columns();
    both("precedence", "2+3*4", "14");
    both("group", "(2+3)*4", "20");
    both("nested calls", "sin(cos(0))", "0,841470984807897");
    both("negative number", "-5", "-5");
    both("negative factor", "2*-3", "-6");
    both("minus a negative", "5--3", "8");
    both("negative power", "2^-1", "0,5");
    both("negative divisor", "6/-2", "-3");
    both("power before product", "2*3^2", "18");
    both("power before division", "2/2^3", "0,25");
    both("rounded sum", "0,1+0,2", "0,3");
    both("third", "1/3", "0,333333333333333");
    // A group's result goes back into the text with 15 digits: 0,333333333333333 times 3 is
    // 0,999999999999999. The next row has no group, keeps the full double and gives 2.
    both("third read back", "(1/3)*3", "0,999999999999999");
    both("product then division", "2/3*3", "2");
    both("negative zero", "0*-1", "0");
    both("minus zero", "-0", "0");
    both("square of a negative", "-3²", "9");
    // A leading minus is part of the base: (-2)^2 is 4, not -(2^2).
    both("negative base squared by power", "-2^2", "4");
    both("negative base, odd power", "-2^3", "-8");
    both("zero to the zero", "0^0", "1");
    both("blanks around", " 2 + 3 ", "5");
    // The text is split at the plus before the product is looked at, which leaves "2*" without a
    // right operand. A minus after an operator is taken as a sign instead.
    both("plus after an operator splits first", "2*+3", "ERREUR");
    both("minus after plus", "1+-2", "-1");
    both("three minus signs", "5---3", "ERREUR");
    // 7,5 rounds to 8 and 8\2 is 4; in the next row 6,5 rounds to 6 and gives 3. Together the two
    // rows pin rounding of ties to even.
    both("integer division rounds half up", "7,5\\2", "4");
    both("integer division rounds half down", "6,5\\2", "3");
    // The quotient -3,5 is cut toward zero; rounding down would give -4.
    both("integer division truncates", "-7\\2", "-3");
    both("integer division of a negative half", "-2,5\\1", "-2");
    both("group of a negative", "2*(0-3)", "-6");
    // The group is replaced by "-3", so the text becomes "2--3", and the second minus has to be
    // read as a sign.
    both("negative group subtracted", "2-(0-3)", "5");
    both("negative group to a power", "(0-3)^2", "9");
    both("blanks before a group", "2 + ( 3 )", "5");
}

// Each chain is chosen so that grouping the other way would give another number: 10-(5-2) is 7,
// and 100\(7\2) is 33.
void TestEvaluator::chains_data()
{
    columns();
    both("subtractions group left", "10-5-2", "3");
    both("divisions group left", "8/4/2", "1");
    both("integer divisions group left", "100\\7\\2", "7");
    both("minus after product", "2*-3-4", "-10");
    // 2^(3^2) is 512, while grouping left would give 8^2, that is 64.
    both("powers group right", "2^3^2", "512");
    both("sums and differences", "1+2-3+4-5", "-1");
    both("mixed chain", "1+2*3-4/2^2+10\\3", "9");
    // The division binds tighter than \, so this is 8\(4/2). Working from left to right would give
    // 1.
    both("integer division below division", "8\\4/2", "4");
    both("subtraction after a sign", "1-2--3-4", "-2");
    both("decimal chain", "0,5-0,25-0,125", "0,125");
}

// Whether a minus is a sign or a subtraction depends on what stands before it, with blanks
// skipped: after an operator or at the start it is a sign, after a digit a subtraction.
void TestEvaluator::signs_data()
{
    columns();
    both("sign after integer division", "7\\-2", "-3");
    // 100\-7 is -14, and -14\2 is -7. The sign must not break the left grouping of the chain.
    both("sign after integer division in a chain", "100\\-7\\2", "-7");
    both("blank before a leading sign", " -5", "-5");
    both("blanks before a sign after a product", "2 * -3", "-6");
    both("blank before a sign after integer division", "12\\ -2", "-6");
    both("blank before a sign after a power", "2^ -1", "0,5");
    both("blanks between two minus signs", "5 - -3", "8");
    both("blank after a digit leaves a subtraction", "5 -3", "2");
    both("subtraction after a blank sign", "2 * -3 - 4", "-10");
}

void TestEvaluator::exponentsAndE_data()
{
    columns();
    // The group is put back as "1E+15". If the plus inside that number were taken for an addition,
    // the calculation would break apart.
    both("exponent output read back", "(10^15)*2", "2E+15");
    both("exponent plus is the number's", "1e+5+1", "100001");
    both("exponent minus is the number's", "2e-1*5", "1");
    both("upper case exponent", "1E-05+0", "1E-05");
    both("exponent sum stays", "1E+15+1", "1E+15");
    both("small exponent group", "(0,00001)*3", "3E-05");
    both("tiny group", "(1E-10)*1E+10", "1");
    // Without a digit before it, e is the constant and the minus subtracts. In "2e-1" above, the
    // same two characters belong to the number.
    both("e minus one", "e-1", "1,71828182845905");
    both("e plus one", "e+1", "3,71828182845905");
    both("e times two", "e*2", "5,43656365691809");
    both("e group", "(e)*2", "5,43656365691809");
    both("minus e", "-e*1", "-2,71828182845905");
    both("sine of e", "sin(e)", "0,410781290502909");
    // The quotient's double falls just below the point where the 15th digit rounds up, so it ends
    // in 4 although e itself is shown ending in 5.
    both("e percent", "e%", "0,0271828182845904");
    both("exponent needs a digit", "2e", "ERREUR");
    one("e alone", "e", ',', eText);
    one("e alone", "e", '.', eText);
    one("minus e alone", "-E", ',', "-" + eText);
    one("e in a group is read as a number", "(e)", ',', "2,71828182845905");
    // The constant's own text is accepted with its point even when the separator is a comma.
    one("e text typed", eText + "*1", ',', "2,71828182845905");
    one("e text typed", eText + "*1", '.', "2.71828182845905");
}

void TestEvaluator::keysAndConstants_data()
{
    columns();
    both("square", "3²", "9");
    // The square takes the number before it and drops the 5 behind it. The root in the next row
    // does the reverse and drops the 2 before it.
    both("square ignores what follows", "3²5", "9");
    both("root ignores what precedes", "2v9", "3");
    both("root before division", "2/v16", "0,5");
    both("root of root", "vv16", "2");
    both("root of a sum", "v9+16", "19");
    both("product before root", "v9*4", "12");
    both("percent", "50%", "0,5");
    both("percent then product", "10%*200", "20");
    // Percent divides its own operand by 100 and takes no share of the left side: 200 + 0,1, not
    // 200 + 20.
    both("percent in a sum", "200+10%", "200,1");
    both("percent of nothing", "%", "ERREUR");
    both("pi", "pi", "3,14159265358979");
    both("minus pi", "-pi", "-3,14159265358979");
    // There is no implied product: the 2 is dropped and pi alone remains.
    both("pi after a digit", "2pi", "3,14159265358979");
    both("pi halved", "pi/2", "1,5707963267949");
    both("pi upper case", "PI*1", "3,14159265358979");
    // The group writes pi with 15 digits, which is exactly the number subtracted, so nothing is
    // left over.
    both("pi in a group", "(pi)-3,14159265358979", "0");
}

void TestEvaluator::functions_data()
{
    columns();
    // int goes down to the next lower whole number, whereas fix in the next row cuts toward zero.
    both("int of a negative", "int(-2,5)", "-3");
    both("fix of a negative", "fix(-2,5)", "-2");
    both("fix of a small negative", "fix(-0,5)", "0");
    both("abs", "abs(-2,5)", "2,5");
    both("atn", "atn(1)*4", "3,14159265358979");
    both("cos", "cos(0)", "1");
    both("exp", "exp(1)", "2,71828182845905");
    both("log", "log(exp(2))", "2");
    both("sgn negative", "sgn(-4)", "-1");
    both("sgn zero", "sgn(0)", "0");
    both("sgn in a difference", "2-sgn(-4)", "3");
    both("sin upper case", "SIN(0)", "0");
    both("sqr", "sqr(16)", "4");
    both("tan", "tan(0)", "0");
    // Each call is replaced by its 15-digit text before the sum is taken: 0,514395258523549 -
    // 0,416146836547142 is 0,098248421976407.
    both("list order decides", "sin(cos(1))+cos(2)", "0,098248421976407");
    both("call in a group", "(sqr(4)+1)*2", "6");
    both("call after blanks", "1 + abs(-1)", "2");
    // The name is found inside the word, and the x then counts as a wrong neighbour, hence the
    // operator message.
    both("name inside a word", "xsin(1)", "ERREUR opérateur");
    both("name without parenthesis", "sin1", "ERREUR");
}

void TestEvaluator::separators_data()
{
    columns();
    one("comma decimal", "1,5*2", ',', "3");
    one("point is not a comma's decimal", "1.5*2", ',', "ERREUR");
    one("point decimal", "1.5*2", '.', "3");
    one("comma is not a point's decimal", "1,5*2", '.', "ERREUR");
    one("comma result", "1/4", ',', "0,25");
    one("point result", "1/4", '.', "0.25");
    one("group read back with comma", "(1/4)*2", ',', "0,5");
    one("group read back with point", "(1/4)*2", '.', "0.5");
    one("digit grouping refused", "1.000,5", ',', "ERREUR");
    one("two separators", "1,2,3", ',', "ERREUR");
    one("leading separator", ",5*2", ',', "1");
    one("trailing separator", "5,*2", ',', "10");
}

// Plain double subtraction makes 100-99,99 come out as 0,0100000000000051. The rows show where
// operands count as the short decimals they are displayed as, and where they must keep all their
// digits.
void TestEvaluator::decimalSums_data()
{
    columns();
    both("amount less a price", "100-99,99", "0,01");
    both("ten cents", "10,1-10", "0,1");
    both("expenses to nothing", "504,99-375-35-5-30-59,99", "0");
    both("sum to nothing", "19,99+5,01-25", "0");
    both("product less its value", "1,1*3-3,3", "0");
    both("large amounts", "86251,76-86250,82", "0,94");
    both("tenths", "0,1+0,2-0,3", "0");
    both("in a group", "(0,1+0,2)*10", "3");
    both("in an argument", "abs(0,1+0,2-0,3)", "0");
    both("after a percent", "10,1%-0,1", "0,001");
    both("after a square", "1,1²-1,21", "0");
    both("divisor becomes zero", "1/(0,3-0,1-0,2)", "ERREUR division par 0");
    // In doubles 4,35*100 is 434,99999999999994, and int would give 434. The argument counts as
    // the 435 it is shown as.
    both("whole part of a product", "int(4,35*100)", "435");
    both("whole part of another", "int(1,15*100)", "115");
    both("whole part of a quotient of logarithms", "int(log(1000)/log(10))", "3");
    both("cut toward zero", "fix(-4,35*100)", "-435");
    // The quotient is taken as the 57,5 it is shown as, and the tie goes to the even 58.
    both("integer division of a shown half", "0,575/0,01\\1", "58");
    // The 15 decimals of the result need more digits than the 15-digit forms of pi and the root
    // have, so these operands must not be shortened before the subtraction.
    both("root keeps its digits", "pi-v8,52", "0,222688749724505");
    both("quotients keep their digits", "1/3+1/3", "0,666666666666667");
    both("sixteen digits of its own", "1,5-1E-14", "1,49999999999999");
    both("e keeps its digits", "e-1", "1,71828182845905");
    // Doubles near 1E+15 lie 0,125 apart. An operand two gaps from its 15-digit form counts as
    // that form, so 0,25 vanishes; three gaps away, in the next row, it keeps its own value.
    both("two gaps from the form", "1000000000000000,25-1000000000000000", "0");
    both("three gaps from the form", "1000000000000000,375-1000000000000000", "0,375");
    both("overflow stays an error", "1,7E+308+1,7E+308", "ERREUR");
    both("subnormal operands", "4,94065645841247E-324+1E-323", "1,48219693752374E-323");
}

// The engine's integer fast path against the rule written with exact rationals, on pairs of
// doubles of every magnitude: decimals, decimals a few gaps away, subnormals, wide gaps.
void TestEvaluator::decimalSumRule()
{
    // The fixed seed makes a failing pair come up again on the next run.
    std::mt19937_64 random{20261214};
    auto decimal = [&random](int lowest, int highest) {
        const int digits = int(random() % 15) + 1;
        // Keeps the first 1 to 15 digits of a draw below 10^15. A draw that is already shorter is
        // used whole.
        std::string text =
            std::to_string(random() % 1000000000000000ULL).substr(0, std::size_t(digits));
        const int exponent = lowest + int(random() % std::uint64_t(highest - lowest + 1));
        // Rounds to the nearest double, which can be zero, subnormal or infinite at the ends of
        // the wide range. The loop then moves -3 to 4 neighbouring doubles, negative steps toward
        // zero and positive ones away from it.
        double x = std::strtod((text + "e" + std::to_string(exponent)).c_str(), nullptr);
        for (int step = int(random() % 8) - 3; step != 0; step += step < 0 ? 1 : -1)
            x = std::nextafter(x, step > 0 ? INFINITY : 0.0);
        // The sign comes last because the steps above take x as not negative.
        return random() % 2 ? -x : x;
    };
    for (int i = 0; i < 60000; ++i) {
        // One pair in ten draws its two exponents independently over the whole range. In the
        // others they differ by at most 6, so that digits overlap and cancel.
        const bool wide = i % 10 == 0;
        const int exponent = int(random() % 40) - 20;
        const double a = wide ? decimal(-340, 308) : decimal(exponent - 3, exponent + 3);
        const double b = wide ? decimal(-340, 308) : decimal(exponent - 3, exponent + 3);
        const std::optional<double> fast = DecimalSum(a, b);
        const std::optional<double> exact = TrelkTesting::ReferenceDecimalSum(a, b);
        // Compares the optionals themselves: an empty result matches only an empty one, and
        // numbers must be equal without tolerance. The 17 digits in the message identify a double
        // exactly.
        if (fast != exact)
            QFAIL(qPrintable(QString::asprintf("%.17g + %.17g: %.17g, expected %.17g", a, b,
                                               fast.value_or(NAN), exact.value_or(NAN))));
        if (RoundToShown(a) != TrelkTesting::ReferenceRoundToShown(a))
            QFAIL(qPrintable(QString::asprintf("%.17g shown as %.17g, expected %.17g", a,
                                               RoundToShown(a),
                                               TrelkTesting::ReferenceRoundToShown(a))));
    }
}

// Chains of amounts with 0 to 6 decimals, and "price × quantity − total", come out as exact
// decimal arithmetic gives them.
void TestEvaluator::decimalChainsAreExact()
{
    std::mt19937 random{17};
    auto below = [&random](unsigned n) { return unsigned(random() % n); };
    // An amount below 10^6 with the given decimals, as text and as an exact rational.
    auto amount = [&](int decimals, std::string& text, mpq_class& value) {
        // Choosing the bound first makes short whole parts common. A direct draw below 10^6 would
        // have six digits nine times out of ten.
        static const unsigned kWhole[] = {10, 100, 1000, 100000, 1000000};
        std::string digits = std::to_string(below(kWhole[below(5)]));
        mpz_class scale = 1;
        if (decimals > 0) {
            std::string fraction;
            for (int d = 0; d < decimals; ++d)
                fraction += char('0' + below(10));
            digits += '.';
            digits += fraction;
            for (int d = 0; d < decimals; ++d)
                scale *= 10;
        }
        // Appends to the expression built so far and does not replace it, so the caller has to
        // write the operator first.
        text += digits;
        std::string plain = digits;
        // Without its point the text is the numerator over scale: "12.05" becomes 1205/100. Base
        // 10 is named because "0.05" leaves "005", which GMP would otherwise read as octal.
        plain.erase(std::remove(plain.begin(), plain.end(), '.'), plain.end());
        value = mpq_class(mpz_class(plain, 10), scale);
        // GMP's rational arithmetic requires reduced fractions, and building one from two integers
        // does not reduce it: 1205/100 becomes 241/20 here.
        value.canonicalize();
    };
    // No total has more than 6 decimals, so the division leaves no remainder: -1/8 becomes -125000
    // and is read as "-125000e-6". The value is thus rounded to a double just once, at the end.
    auto expected = [](const mpq_class& value, char16_t separator) {
        const mpz_class millionths = value.get_num() * 1000000 / value.get_den();
        return NumberToText(std::strtod((millionths.get_str() + "e-6").c_str(), nullptr),
                            separator);
    };
    // Mismatches are counted and the first one is kept, so that the final message shows how
    // widespread a failure is.
    int differences = 0;
    QString first;
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        mpq_class total;
        if (i % 2 == 0) {
            const int terms = 2 + int(below(11));
            for (int t = 0; t < terms; ++t) {
                // The first term never gets a sign, so the expression starts with a digit.
                const bool minus = t > 0 && below(2) == 0;
                if (t > 0)
                    text += minus ? "-" : "+";
                mpq_class value;
                amount(int(below(7)), text, value);
                // Negating an mpq_class yields an expression object, and the conversion gives both
                // branches the same type.
                total += minus ? mpq_class(-value) : value;
            }
        } else {
            mpq_class price;
            amount(2, text, price);
            const unsigned quantity = 1 + below(999);
            text += '*';
            text += std::to_string(quantity);
            text += '-';
            mpq_class paid = price * quantity;
            // Half of the time the exact product is subtracted, so the result must be exactly 0;
            // otherwise an unrelated amount is.
            if (below(2) == 0) {
                const mpz_class cents = paid.get_num() * 100 / paid.get_den();
                std::string digits = cents.get_str();
                // Pads to three digits so that a digit is left before the point: 5 cents become
                // "005" and then "0.05".
                digits.insert(0, std::size_t(std::max(0, 3 - int(digits.size()))), '0');
                digits.insert(digits.size() - 2, 1, '.');
                text += digits;
            } else {
                amount(2, text, paid);
            }
            total = price * quantity - paid;
        }
        // The kind of chain alternates with i and the separator changes every two rounds, so both
        // kinds meet both separators.
        const char16_t separator = i % 4 < 2 ? u'.' : u',';
        std::u16string input(text.begin(), text.end());
        if (separator == u',')
            std::replace(input.begin(), input.end(), u'.', u',');
        const std::u16string got = ValueToText(Evaluate(input, separator), separator);
        // The counter is raised only on a mismatch, because && stops before it otherwise, and its
        // old value 0 marks the first one.
        if (got != expected(total, separator) && differences++ == 0)
            first = QStringLiteral("%1: %2, expected %3")
                        .arg(QString::fromStdU16String(input), QString::fromStdU16String(got),
                             QString::fromStdU16String(expected(total, separator)));
    }
    if (differences != 0)
        QFAIL(qPrintable(
            QStringLiteral("%1 differences; the first: %2").arg(differences).arg(first)));
}

// A negative argument fixes the number and restarts the sequence, zero repeats the last number and
// a positive one draws the next. Starting with rnd(-1) makes the test independent of draws made by
// earlier tests.
void TestEvaluator::random()
{
    auto rnd = [](const QString& text) { return eval(text, ','); };
    const QString fixed = rnd("rnd(-1)");
    QCOMPARE(fixed, QStringLiteral("0,224007"));
    QCOMPARE(rnd("rnd(0)"), fixed);
    const QString first = rnd("rnd(1)");
    const QString second = rnd("rnd(5)");
    QVERIFY(first != second);
    QCOMPARE(rnd("rnd(0)"), second);
    QCOMPARE(rnd("rnd(-1)"), fixed);
    QCOMPARE(rnd("rnd(1)"), first);
    // The same number as rnd(5) gave above: the size of a positive argument has no influence.
    QCOMPARE(rnd("rnd(1)"), second);
    // Another negative argument fixes another number.
    QVERIFY(rnd("rnd(-2)") != fixed);
    // The single-precision number is written with 7 digits and read back.
    rnd("rnd(-1)");
    QCOMPARE(rnd("rnd(0)*1"), QStringLiteral("0,224007"));
    // Holds only if the left call runs first: rnd(1) draws and rnd(0) repeats that draw. The other
    // way round, rnd(0) would still return the number before it.
    const QString sum = rnd("rnd(1)+rnd(0)");
    QCOMPARE(sum, rnd("2*rnd(0)"));
    // The sign is that of the argument, not of its single-precision value (0).
    rnd("rnd(-1)");
    const QString afterFixed = rnd("rnd(1)");
    rnd("rnd(-1)");
    // 1E-50 becomes 0 in single precision. If the sign were taken after that conversion, this
    // would repeat the fixed number and not draw the next one.
    QCOMPARE(rnd("rnd(1E-50)"), afterFixed);
    const QString tinyFixed = rnd("rnd(-1E-50)");
    // Draws another number in between; otherwise a call that merely repeated the last number would
    // pass as well.
    rnd("rnd(1)");
    QCOMPARE(rnd("rnd(-1E-50)"), tinyFixed);
}

// Nesting is allowed up to 200 levels, while the number of terms, roots or groups side by side is
// not bound by that limit.
void TestEvaluator::depthAndLength_data()
{
    columns();
    const auto nest = [](const QString& open, int depth, const QString& inner) {
        return open.repeated(depth) + inner + QString(")").repeated(depth);
    };
    one("groups 100 deep", nest("(", 100, "1+1"), ',', "2");
    one("calls 100 deep", nest("abs(", 100, "-2"), ',', "2");
    // Each of the 50 units opens two parentheses and nest() closes one of them, so 50 more have to
    // follow.
    one("mixed 100 deep", nest("abs((", 50, "-2") + QString(")").repeated(50), ',', "2");
    one("groups 200 deep", nest("(", 200, "1"), ',', "1");
    one("groups 201 deep", nest("(", 201, "1"), ',', "ERREUR");
    // A digit before a group normally gives the operator message; the depth error has to come
    // before that check.
    one("too deep wins over an edge", "2" + nest("(", 201, "1"), ',', "ERREUR");
    one("calls 200 deep", nest("abs(", 200, "-1"), ',', "1");
    one("groups 10000 deep", nest("(", 10000, "1"), ',', "ERREUR");
    one("calls 10000 deep", nest("sin(", 10000, "0"), ',', "ERREUR");
    // The missing parenthesis is reported even though the nesting is far beyond 200, so it is
    // found before depth counts.
    one("unclosed groups 10000 deep", QString("(").repeated(10000) + "1", ',',
        "ERREUR Parenthèses");
    one("unclosed calls 5000 deep", QString("sin(").repeated(5000), ',', "ERREUR Par sur sin");
    // 40000 characters run past the last usable position, 32767, so the missing parenthesis is no
    // longer reported by name. The row above stays within it with 20000.
    one("unclosed call scanned past the last position", QString("sin(").repeated(10000), ',',
        "ERREUR");
    QString sum = QStringLiteral("1");
    sum += QString("+1").repeated(9999);
    one("sum of 10000 terms", sum, ',', "10000");
    one("difference of 10000 terms", QString("1") + QString("-1").repeated(9999), ',', "-9998");
    one("product of 10000 terms", QString("1") + QString("*1").repeated(9999), ',', "1");
    one("roots 10000 deep", QString("v").repeated(10000) + "1", ',', "1");
    one("many groups", QString("(1)+").repeated(5000) + "0", ',', "5000");
    one("many calls", QString("abs(-1)+").repeated(5000) + "0", ',', "5000");
}

void TestEvaluator::depthAndLength()
{
    check();
}

void TestEvaluator::positionLimit_data()
{
    columns();
    // 1-based positions up to 32767 are usable.
    one("pi at the last position", QString(32766, ' ') + "pi", ',', "3,14159265358979");
    // One blank more puts pi at position 32768.
    one("pi past it", QString(32767, ' ') + "pi", ',', "ERREUR");
    one("long sum of short terms", QString("1") + QString("+1").repeated(20000), ',', "20001");
    // As long as the sum above, 40001 characters, yet refused: a long sum is still evaluated while
    // a long difference is not. The next row has 32001 characters and passes.
    one("long difference", QString("1") + QString("-1").repeated(20000), ',', "ERREUR");
    one("short difference", QString("1") + QString("-1").repeated(16000), ',', "-15999");
    one("group past it", QString(32767, ' ') + "(1)", ',', "ERREUR");
    one("long number", QString(40000, '0') + "1", ',', "1");
}

void TestEvaluator::positionLimit()
{
    check();
}

// Odd seeds give mostly well-formed expressions, even ones loose pieces in a row. With the seed as
// the row, a failing batch can be run alone.
void TestEvaluator::matchesReference_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed)
        QTest::addRow("batch %d", seed) << seed;
}

// Random keypad-like input evaluated by the engine and by the plain rewriting rules.
void TestEvaluator::matchesReference()
{
    QFETCH(int, seed);
    // Pieces listed twice, such as the minus and the parentheses, are drawn twice as often. None
    // contains "rnd(", whose result would depend on earlier calls.
    static const std::array<const char16_t*, 40> pieces = {
        u"1",    u"2",    u"0",    u"7",    u"9",    u"12",     u",",    u".",
        u"+",    u"-",    u"-",    u"*",    u"/",    u"\\",     u"^",    u"\u00B2",
        u"v",    u"%",    u"(",    u"(",    u")",    u")",      u"e",    u"E",
        u"pi",   u" ",    u"sin(", u"int(", u"sgn(", u"log(",   u"abs(", u"exp(",
        u"sqr(", u"fix(", u"tan(", u"1e+",  u"2e-",  u"erreur", u"0,5",  u"3.25"};
    std::mt19937 random{std::mt19937::result_type(seed)};
    // The bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> percent(0, 99);
    static const std::array<const char16_t*, 14> numbers = {
        u"1",    u"2",    u"0",     u"7", u"12", u"0,5", u"3.25",
        u"1e+5", u"2E-3", u"1E+15", u"e", u"pi", u"-3",  u"-e"};
    static const std::array<const char16_t*, 14> operators = {u"+",   u"-",  u"*",   u"/",   u"\\",
                                                              u"^",   u"--", u"*-",  u"/-",  u"^-",
                                                              u"\\-", u" -", u"* -", u" - -"};
    static const std::array<const char16_t*, 8> functions = {u"sin(", u"int(", u"sgn(", u"log(",
                                                             u"abs(", u"exp(", u"sqr(", u"fix("};
    auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    };
    // Well-formed expressions, now and then with a stray piece inserted.
    std::function<std::u16string(int)> expression = [&](int depth) {
        std::u16string text;
        const int terms = 1 + percent(random) % 4;
        for (int t = 0; t < terms; ++t) {
            if (t > 0)
                text += pick(operators);
            const int kind = percent(random);
            // Groups and calls nest at most three levels. At depth 3 their share falls through to
            // the roots, so kind 10 gives a group at depth 0 but "v" and a number at depth 3.
            if (depth < 3 && kind < 15)
                text.append(u"(").append(expression(depth + 1)).append(u")");
            else if (depth < 3 && kind < 30)
                text += pick(functions) + expression(depth + 1) + u")";
            else if (kind < 35)
                text.append(u"v").append(pick(numbers));
            else if (kind < 40)
                text += std::u16string(pick(numbers)) + (kind % 2 ? u"\u00B2" : u"%");
            else
                text += pick(numbers);
        }
        return text;
    };
    for (int i = 0; i < 1200; ++i) {
        std::u16string text;
        if (seed % 2 == 0) {
            for (int n = length(random); n > 0; --n)
                text += pieces[piece(random)];
        } else {
            text = expression(0);
            // One expression in five gets a stray piece. The modulus is the size plus one, so that
            // the piece can also land at the very end.
            if (percent(random) < 20)
                text.insert(std::size_t(percent(random)) % (text.size() + 1),
                            pieces[piece(random)]);
        }
        // The same text is read with both separators, so a "0,5" or "3.25" in it is a number in
        // one run and an error in the other.
        for (const char16_t separator : {u',', u'.'}) {
            const std::u16string fast = ValueToText(Evaluate(text, separator), separator);
            const std::u16string plain =
                ValueToText(TrelkTesting::ReferenceEvaluate(text, separator), separator);
            if (fast != plain) {
                QFAIL(qPrintable(QStringLiteral("%1 [%2]: %3, expected %4")
                                     .arg(QString::fromStdU16String(text), QChar(separator),
                                          QString::fromStdU16String(fast),
                                          QString::fromStdU16String(plain))));
            }
        }
    }
}

// Positions count from 0, and -1 means that no matching parenthesis was found.
void TestEvaluator::closeParen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("expected");
    QTest::newRow("simple") << "(1)" << 0 << 2;
    QTest::newRow("nested outer") << "((1)+2)" << 0 << 6;
    QTest::newRow("nested inner") << "((1)+2)" << 1 << 3;
    QTest::newRow("unclosed") << "((1)" << 0 << -1;
    // The character at the open position is taken for a parenthesis without being looked at, so
    // the search starts right behind it.
    QTest::newRow("open not examined") << "x1)" << 0 << 2;
    QTest::newRow("open at the end") << "(" << 0 << -1;
    QTest::newRow("open out of range") << "()" << 5 << -1;
    QTest::newRow("negative open") << "()" << -1 << -1;
}

void TestEvaluator::closeParen()
{
    QFETCH(QString, text);
    QFETCH(int, open);
    QFETCH(int, expected);
    QCOMPARE(CloseParen(text.toStdU16String(), open), expected);
}

// Side 1 is the text before a group or call, side 2 the text after it; any other side is refused.
// Blanks at the edge are skipped, so "2+ " passes because of its plus.
void TestEvaluator::edgeOk_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty before") << "" << 1 << true;
    QTest::newRow("blanks after") << "   " << 2 << true;
    QTest::newRow("plus before") << "2+ " << 1 << true;
    QTest::newRow("open before") << "(" << 1 << true;
    QTest::newRow("close before") << "2)" << 1 << false;
    QTest::newRow("digit before") << "2" << 1 << false;
    QTest::newRow("root before") << "v" << 1 << false;
    // Unlike the plus, a backslash is not accepted before a group.
    QTest::newRow("backslash before") << "2\\" << 1 << false;
    QTest::newRow("power after") << " ^2" << 2 << true;
    QTest::newRow("close after") << ")" << 2 << true;
    QTest::newRow("open after") << "(" << 2 << false;
    QTest::newRow("square after") << "²" << 2 << false;
    QTest::newRow("percent after") << "%" << 2 << false;
    QTest::newRow("letter after") << "e" << 2 << false;
    QTest::newRow("other side") << "+" << 3 << false;
}

void TestEvaluator::edgeOk()
{
    QFETCH(QString, part);
    QFETCH(int, side);
    QFETCH(bool, expected);
    QCOMPARE(EdgeOk(part.toStdU16String(), side), expected);
}

QTEST_GUILESS_MAIN(TestEvaluator)
#include "TestEvaluator.moc"
