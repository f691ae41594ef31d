/*
 * Runs tables of texts through DecimalQuotient and IsPlainDecimal. The quotient rows compare the
 * result as exact text, so rounding, dropped zeros and the place of the point are all pinned. The
 * refused texts are tried as either operand and have to give an empty string, which is how the
 * division reports input it does not take.
 */
#include "rates/DecimalQuotient.h"

#include <QtTest>

using namespace Trelk;

class TestDecimalQuotient : public QObject
{
    Q_OBJECT

private slots:
    void quotient_data()
    {
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("denominator");
        // Counts significant digits, not decimals: 1 / 17063.2 at 10 gives 0.00005860565427, whose
        // ten digits start at the 5.
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("euros for one dollar") << "1"
                                              << "1.0915" << 10 << "0.9161704077";
        QTest::newRow("repeating, cut") << "1"
                                        << "3" << 10 << "0.3333333333";
        QTest::newRow("repeating, rounded up") << "2"
                                               << "3" << 10 << "0.6666666667";
        QTest::newRow("exact half away from zero") << "1"
                                                   << "8" << 2 << "0.13";
        QTest::newRow("just below half") << "0.1249999"
                                         << "1" << 2 << "0.12";
        QTest::newRow("half in a long tail") << "0.12500000000000000001"
                                             << "1" << 2 << "0.13";
        // Four digits leave 9.999 and a 6, the carry runs through to 10.00, and the zeros after
        // the point go together with the point.
        QTest::newRow("carry through nines") << "9.9996"
                                             << "1" << 4 << "10";
        QTest::newRow("exact, no trailing zeros") << "1.5"
                                                  << "0.5" << 10 << "3";
        // Rounded to ten digits this is 0.009067809700, so two zeros are dropped.
        QTest::newRow("trailing zeros of the digits dropped") << "1.1741"
                                                              << "129.48" << 10 << "0.0090678097";
        // Zeros before the point hold places and have to stay, unlike those after it.
        QTest::newRow("integer part longer than the digits") << "123456789012.5"
                                                             << "1" << 10 << "123456789000";
        QTest::newRow("small quotient") << "1"
                                        << "17063.2" << 10 << "0.00005860565427";
        QTest::newRow("large quotient") << "1331.35"
                                        << "0.85378" << 10 << "1559.359554";
        QTest::newRow("leading zeros of operands") << "0001.0"
                                                   << "00.50" << 10 << "2";
        QTest::newRow("denominator longer than numerator")
            << "7"
            << "123456789.123456789" << 10 << "0.00000005670000046";
    }

    void quotient()
    {
        QFETCH(QString, numerator);
        QFETCH(QString, denominator);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(
                     DecimalQuotient(numerator.toStdString(), denominator.toStdString(), digits)),
                 expected);
    }

    void notPlain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // Zero is refused as numerator too, since both operands have to pass the same check.
        QTest::newRow("zero") << "0";
        QTest::newRow("zero with decimals") << "0.000";
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("minus") << "-1.5";
        QTest::newRow("plus") << "+1.5";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("point at the end") << "1.";
        QTest::newRow("point at the start") << ".5";
        QTest::newRow("blank") << " 1.5";
        // One digit more than longestPlain() accepts; the two tests together fix the limit at 40
        // digits.
        QTest::newRow("too long") << QString(41, u'1');
    }

    void notPlain()
    {
        QFETCH(QString, text);
        QVERIFY(!IsPlainDecimal(text.toStdString()));
        // One operand stays valid in either call, so the empty result comes from the refused text
        // alone.
        QCOMPARE(DecimalQuotient("1", text.toStdString(), 10), std::string());
        QCOMPARE(DecimalQuotient(text.toStdString(), "1", 10), std::string());
    }

    void longestPlain() { QVERIFY(IsPlainDecimal(std::string(40, '9'))); }
};

QTEST_GUILESS_MAIN(TestDecimalQuotient)
#include "TestDecimalQuotient.moc"
