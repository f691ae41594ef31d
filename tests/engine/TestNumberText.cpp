/*
 * Checks the conversions between numbers and text in both directions, with a comma or a point as
 * the decimal mark, and the sequence of the random generator. For the table-driven tests, Qt Test
 * calls the `_data` function first, then the function of the same name once for each row. The two
 * sides share column names and types: QFETCH looks a column up by name, so a change on one side
 * has to be made on the other. Texts are compared as QString.
 */
#include "engine/NumberText.h"
#include "engine/RandomGenerator.h"

#include <QString>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <limits>

using namespace Trelk;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numberToText_data();
    void numberToText();
    void singleToText_data();
    void singleToText();
    void valueToText();
    void textToNumber_data();
    void textToNumber();
    void rateTextToNumber_data();
    void rateTextToNumber();
    void randomSequence();
};

// The rows fix the format: 15 significant digits, trailing zeros dropped, plain notation from
// 0.0001 up to below 1E+15, and otherwise an exponent with a sign and at least two digits.
void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    // Expected texts are written with a comma, and the point row is derived from them.
    // QString::replace() changes the string in place, so it works on a copy.
    const auto both = [](const char* name, double value, const QString& expected) {
        QTest::addRow("%s [,]", name) << value << QChar(',') << expected;
        QString point = expected;
        QTest::addRow("%s [.]", name) << value << QChar('.') << point.replace(',', '.');
    };
    both("zero", 0.0, "0");
    // The sign of a negative zero is dropped, so no "-0" appears.
    both("negative zero", -0.0, "0");
    both("integer", 42.0, "42");
    both("negative integer", -7.0, "-7");
    both("15-digit integer", 999999999999999.0, "999999999999999");
    both("negative 15-digit integer", -123456789012345.0, "-123456789012345");
    // Sixteen digits are one too many for the plain form, and the last one is rounded away:
    // 1,234567890123456 becomes 1,23456789012346.
    both("16-digit integer", 1234567890123456.0, "1,23456789012346E+15");
    both("ten to the fifteen", 1e15, "1E+15");
    // The notation is chosen after rounding. The value is below 1E+15, but 15 digits round it up
    // to 1E+15, which takes the exponent form.
    both("rounds up to ten to the fifteen", 999999999999999.5, "1E+15");
    both("half", 0.5, "0,5");
    both("one plus a little", 1.0000000000000002, "1");
    // The sum is stored as about 0.30000000000000004; rounding to 15 digits hides the error.
    both("sum of tenths", 0.1 + 0.2, "0,3");
    both("third", 1.0 / 3.0, "0,333333333333333");
    both("two thirds", 2.0 / 3.0, "0,666666666666667");
    both("pi", 3.14159265358979, "3,14159265358979");
    both("fraction with 14 integer digits", 12345678901234.5, "12345678901234,5");
    both("smallest plain", 0.0001, "0,0001");
    both("below plain", 0.00001, "1E-05");
    both("small mantissa", 0.000015, "1,5E-05");
    both("negative small", -0.00000025, "-2,5E-07");
    both("large", 1.5e300, "1,5E+300");
    both("tiny", 2.5e-300, "2,5E-300");
    both("largest", DBL_MAX, "1,79769313486232E+308");
    both("rounding carries", 9.9999999999999995, "10");
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdU16String(NumberToText(value, separator.unicode())), expected);
}

// Single values carry seven significant digits instead of 15, so the exponent form starts at eight
// integer digits: 12345678 is written as 1,234568E+07.
void TestNumberText::singleToText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rnd first [,]") << 0.7055475f << QChar(',') << "0,7055475";
    QTest::newRow("rnd first [.]") << 0.7055475f << QChar('.') << "0.7055475";
    QTest::newRow("trailing zeros") << 0.5f << QChar(',') << "0,5";
    QTest::newRow("zero") << 0.0f << QChar(',') << "0";
    QTest::newRow("seven digits") << 1234567.0f << QChar(',') << "1234567";
    QTest::newRow("eight digits") << 12345678.0f << QChar(',') << "1,234568E+07";
    QTest::newRow("small") << 0.00001f << QChar('.') << "1E-05";
    QTest::newRow("third") << 1.0f / 3.0f << QChar(',') << "0,3333333";
}

void TestNumberText::singleToText()
{
    QFETCH(float, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdU16String(SingleToText(value, separator.unicode())), expected);
}

void TestNumberText::valueToText()
{
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would have a wider type.
    QCOMPARE(ValueToText(Value::fromInteger(-2147483647 - 1), u','), u"-2147483648");
    QCOMPARE(ValueToText(Value::fromSingle(0.25f), u','), u"0,25");
    QCOMPARE(ValueToText(Value::fromDouble(2.5), u'.'), u"2.5");
    // A text value comes back unchanged; the separator plays no part.
    QCOMPARE(ValueToText(Value::fromText(u"ERREUR"), u','), u"ERREUR");
}

// In the rows that are not valid the expected number is a placeholder, which textToNumber() does
// not compare.
void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    const auto row = [](const char* name, const QString& text, QChar sep, bool valid, double v) {
        // The separator is narrowed to a char for %c, which suits the ASCII marks used here.
        QTest::addRow("%s [%c]", name, char(sep.unicode())) << text << sep << valid << v;
    };
    row("integer", "42", ',', true, 42.0);
    row("comma decimal", "1,5", ',', true, 1.5);
    row("point decimal", "1.5", '.', true, 1.5);
    row("point refused", "1.5", ',', false, 0.0);
    row("comma refused", "1,5", '.', false, 0.0);
    row("blanks and sign", "  -2,5  ", ',', true, -2.5);
    row("plus sign", "+3", ',', true, 3.0);
    row("exponent", "1e-05", ',', true, 0.00001);
    row("upper exponent with sign", "1,5E+3", ',', true, 1500.0);
    row("leading separator", ",25", ',', true, 0.25);
    row("trailing separator", "4.", '.', true, 4.0);
    // At least one digit is needed: ",25" and "4." are numbers, the mark alone is not.
    row("separator alone", ",", ',', false, 0.0);
    row("empty", "", ',', false, 0.0);
    row("blank", " ", ',', false, 0.0);
    row("two signs", "--1", ',', false, 0.0);
    row("blank inside", "1 2", ',', false, 0.0);
    row("exponent without digits", "1e", ',', false, 0.0);
    row("exponent sign without digits", "1e+", ',', false, 0.0);
    row("grouping", "1 000", ',', false, 0.0);
    row("letters", "abc", ',', false, 0.0);
    // A result beyond the range of a double is refused rather than returned as infinity, while a
    // result too small for it, as in 1e-400 below, is accepted as zero.
    row("overflow", "1e309", ',', false, 0.0);
    // The exponent does not fit a signed 64-bit integer, so reading its digits must not wrap round
    // into a small value.
    row("huge exponent", "1e99999999999999999999", ',', false, 0.0);
    row("underflow is zero", "1e-400", ',', true, 0.0);
    // The range applies to the result, not to the written exponent: 310 alone is too large, but
    // 0,0001e310 is 1e306.
    row("zeros before a large exponent", "0,0001e310", ',', true, 1e306);
    // This exact text is accepted with its point even when the separator is a comma, also after a
    // minus sign. Other point texts, such as 2.718, stay refused under a comma.
    row("e text with comma", "2.7182818284590452353602874713527", ',', true, M_E);
    row("e text with point", "2.7182818284590452353602874713527", '.', true, M_E);
    row("minus e text with comma", "-2.7182818284590452353602874713527", ',', true, -M_E);
    row("other point text with comma", "2.718", ',', false, 0.0);
    // The C library's strtod() would read "inf", "nan" and "0x10" as numbers; here they are
    // refused.
    row("infinity", "inf", '.', false, 0.0);
    row("not a number", "nan", '.', false, 0.0);
    row("hex", "0x10", '.', false, 0.0);
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> value = TextToNumber(text.toStdU16String(), separator.unicode());
    QCOMPARE(value.has_value(), valid);
    // The value is read only when one is expected, since dereferencing an empty optional is
    // undefined. QCOMPARE allows doubles a relative difference of about 1 in 10^12, but an
    // expected 0.0 matches zero alone.
    if (valid)
        QCOMPARE(*value, expected);
}

void TestNumberText::rateTextToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    const auto row = [](const char* name, const QString& text, QChar sep, bool valid, double v) {
        QTest::addRow("%s [%c]", name, char(sep.unicode())) << text << sep << valid << v;
    };
    // Each row in the loop is added twice, once per separator, with the same expected result. The
    // separator in the row's name tells the two apart.
    for (const QChar sep : {QChar(','), QChar('.')}) {
        // A rate saved under either separator reads under both.
        row("comma", "157,35", sep, true, 157.35);
        row("point", "1.0915", sep, true, 1.0915);
        row("blanks around", " 0,87 ", sep, true, 0.87);
        row("integer", "42", sep, true, 42.0);
        row("leading mark", ".5", sep, true, 0.5);
        row("trailing mark", "4,", sep, true, 4.0);
        // Anything else reads as in the locale's own form, as before.
        row("two marks", "1.234,5", sep, false, 0.0);
        row("mark alone", ",", sep, false, 0.0);
        row("empty", "", sep, false, 0.0);
        row("letters", "abc", sep, false, 0.0);
        row("blank inside", "1 5", sep, false, 0.0);
        row("not a number", "nan", sep, false, 0.0);
    }
    row("exponent in the locale's form", "1,5E+3", ',', true, 1500.0);
    // The free choice of mark does not extend to exponents: with a comma as separator, "1,5E+3" is
    // read and "1.5E+3" is refused.
    row("exponent with the other mark", "1.5E+3", ',', false, 0.0);
    row("sign", "-2.5", '.', true, -2.5);
    row("e text", "2.7182818284590452353602874713527", ',', true, M_E);
}

void TestNumberText::rateTextToNumber()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> value =
        RateTextToNumber(text.toStdU16String(), separator.unicode());
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(*value, expected);
}

// The order of the calls matters, because each generator keeps its own position in the sequence
// and the comparisons rely on how far `a` and `b` have moved.
void TestNumberText::randomSequence()
{
    // Every run starts the same sequence.
    RandomGenerator a;
    RandomGenerator b;
    const float first = a.next(1.0f);
    QCOMPARE(SingleToText(first, u','), u"0,7055475");
    QCOMPARE(SingleToText(a.next(1.0f), u','), u"0,533424");
    QCOMPARE(b.next(1.0f), first);
    // An argument of zero repeats a result instead of drawing a new number.
    QCOMPARE(a.next(0.0f), a.next(0.0f));
    const float fixed = a.next(-3.0f);
    // By now `a` has drawn two numbers and `b` one. Equal results show that a negative argument
    // sets the sequence from its own value, not from the current position, and the next line shows
    // both continuing alike.
    QCOMPARE(b.next(-3.0f), fixed);
    QCOMPARE(a.next(1.0f), b.next(1.0f));
    for (int i = 0; i < 10000; ++i) {
        const float v = a.next(1.0f);
        // Zero is allowed, 1 is not.
        QVERIFY(v >= 0.0f && v < 1.0f);
    }
}

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestNumberText)
#include "TestNumberText.moc"
