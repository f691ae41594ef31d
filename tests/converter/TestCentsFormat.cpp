/*
 * Checks rounding to two decimals, both as text and as a number. The text cases are a table run
 * once with '.' and once with ',' as the separator, while the remaining tests cover values that
 * have no result and the sign of zero. The expected values follow the number's 15-digit decimal
 * form rather than its exact binary value. No application object is needed.
 */
#include "converter/CentsFormat.h"

#include <QTest>
#include <limits>

using Trelk::FormatCents;
using Trelk::RoundToCents;

class TestCentsFormat : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void notFinite();
    void roundedValue();
};

void TestCentsFormat::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected"); // with '.'; also checked with ','

    QTest::newRow("whole number") << 135.0 << "135.00";
    QTest::newRow("one decimal") << 65.6 << "65.60";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("below one keeps its zero") << 0.5 << "0.50";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. Its 15-digit form is 1.00500000000000, a true half, which goes up to 1.01.
    QTest::newRow("1.005 rounds up") << 1.005 << "1.01";
    QTest::newRow("2.675 rounds up") << 2.675 << "2.68";
    QTest::newRow("-2.675 rounds away from zero") << -2.675 << "-2.68";
    QTest::newRow("just below a half") << 2.67499999 << "2.67";
    QTest::newRow("carry through nines") << 9.995 << "10.00";
    QTest::newRow("carry adds a digit") << 99.999 << "100.00";
    QTest::newRow("a half cent") << 0.005 << "0.01";
    QTest::newRow("below a half cent") << 0.0049 << "0.00";
    QTest::newRow("tiny") << 1e-20 << "0.00";
    // The minus goes when the rounded amount is zero, but -0.005 reaches -0.01 and keeps it.
    QTest::newRow("negative to zero has no minus") << -0.004 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("negative half cent") << -0.005 << "-0.01";
    QTest::newRow("beyond 15 digits") << 1e20 << "100000000000000000000.00";
    // Fifteen digits leave 123456789012346, and zeros fill the last three places.
    QTest::newRow("15 digits then zeros") << 123456789012345678.0 << "123456789012346000.00";
}

void TestCentsFormat::format()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdU16String(FormatCents(value, u'.').value()), expected);
    QCOMPARE(QString::fromStdU16String(FormatCents(value, u',').value()),
             QString(expected).replace(u'.', u','));
}

void TestCentsFormat::notFinite()
{
    QVERIFY(!FormatCents(std::numeric_limits<double>::infinity(), u'.'));
    QVERIFY(!FormatCents(std::numeric_limits<double>::quiet_NaN(), u'.'));
    QVERIFY(!RoundToCents(-std::numeric_limits<double>::infinity()));
    // Its 15-digit form lies above the largest double.
    QVERIFY(!RoundToCents(std::numeric_limits<double>::max()));
}

void TestCentsFormat::roundedValue()
{
    QCOMPARE(RoundToCents(6.55957).value(), 6.56);
    QCOMPARE(RoundToCents(65.5957).value(), 65.6);
    QCOMPARE(RoundToCents(-2.675).value(), -2.68);
    QCOMPARE(RoundToCents(1.005).value(), 1.01);
    // -0.0 equals 0.0, so the comparison alone would accept a negative zero; signbit tells them
    // apart.
    const double zero = RoundToCents(-0.001).value();
    QCOMPARE(zero, 0.0);
    QVERIFY(!std::signbit(zero));
}

QTEST_APPLESS_MAIN(TestCentsFormat)
#include "TestCentsFormat.moc"
