/*
 * Checks how pasted text is turned into something the calculator can read: PastedAmount() either
 * reduces a formatted amount to plain digits with the wanted decimal mark or returns nothing, and
 * PastedExpression() also accepts other text and replaces special characters in it. The rows are
 * added through two helpers that run each text under both separators, so one line in a table
 * stands for two test runs.
 */
#include "engine/PastedText.h"

#include <QString>
#include <QTest>

using namespace Trelk;

class TestPastedText : public QObject
{
    Q_OBJECT

private slots:
    void pastedAmount_data();
    void pastedAmount();
    void pastedExpression_data();
    void pastedExpression();
};

namespace {

// `expected` is the amount with "," for the decimal mark; "-" alone means no amount.
void addBoth(const char* name, const QString& text, const QString& point, const QString& comma)
{
    // For texts whose reading depends on the separator; the two expected results are given in
    // full.
    QTest::addRow("%s [.]", name) << text << QChar('.') << point;
    QTest::addRow("%s [,]", name) << text << QChar(',') << comma;
}

// For texts that read the same under both separators. Each comma in `expected` becomes a point in
// the [.] row, so a comma that must stay a comma needs addBoth() instead.
void addSame(const char* name, const QString& text, const QString& expected)
{
    QString point = expected;
    addBoth(name, text, point.replace(',', '.'), expected);
}

// Stands for an empty optional. It holds no comma, so addSame() leaves it unchanged.
const QString none = QStringLiteral("(none)");

} // namespace

void TestPastedText::pastedAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    // When both marks occur, the last one is the decimal mark and the other one groups digits:
    // "1.234,56" and "1,234.56" both give 1234,56.
    addSame("point groups, comma decimal", "1.234,56", "1234,56");
    addSame("comma groups, point decimal", "1,234.56", "1234,56");
    addSame("blank groups, euro after", "1 234,56 €", "1234,56");
    addSame("dollar before", "$1,234.56", "1234,56");
    addSame("negative with blank groups", "-1 234,50", "-1234,50");
    addSame("apostrophe groups", "1'234.5", "1234,5");
    addSame("typographic apostrophe groups", u"1\u2019234\u2019567.25"_qs, "1234567,25");
    addSame("no-break space groups", u"12\u00A0345,6"_qs, "12345,6");
    addSame("narrow no-break space groups", u"1\u202F000\u202F000"_qs, "1000000");
    addSame("minus sign", u"\u22125"_qs, "-5");
    addSame("plus kept", "+7,25", "+7,25");
    addSame("sign before the currency", "-$ 3.50", "-3,50");
    addSame("sign after the currency", "€ -3,50", "-3,50");
    addSame("code before", "USD 1,000.00", "1000,00");
    addSame("code after", "1.000,00 EUR", "1000,00");
    // A code directly followed by a sign counts as one currency, unlike "$5 USD" below, which
    // names a currency on each side and is refused.
    addSame("code with a sign", "CAD$ 12.5", "12,5");
    addSame("yen after, no blank", "1,234,567¥", "1234567");
    addSame("blanks and a line end around", "\t 42,5 \r\n", "42,5");
    // A mark that occurs more than once can only group digits, so no separator is needed to
    // decide.
    addSame("comma groups repeated", "1,234,567", "1234567");
    addSame("point groups repeated", "1.234.567", "1234567");
    addSame("plain digits", "1234", "1234");
    // One mark followed by three digits could be a group, but not after a lone zero, nor after
    // four digits as in the next row.
    addSame("a leading zero is no group", "0.123", "0,123");
    addSame("too many digits for a group", "1234.567", "1234,567");
    addSame("decimal mark with fewer than three digits", "1.5", "1,5");
    // Here the text alone cannot settle it, so the separator does: "1.234" is a fraction when the
    // separator is a point, and 1234 when it is a comma.
    addBoth("one point, three digits", "1.234", "1.234", "1234");
    addBoth("one comma, three digits", "1,234", "1234", "1,234");
    addBoth("one comma, one digit", "1,5", "1.5", "1,5");

    // Groups after the first must have exactly three digits; the "34" makes the whole text no
    // amount.
    addSame("Indian groups", "12,34,567", none);
    addSame("short group", "1,23,456.7", none);
    addSame("decimal mark twice", "1,234.56.7", none);
    addSame("two kinds of grouping", "1 234.567,89", none);
    addSame("blank and apostrophe", "1 234'567", none);
    addSame("two currencies", "$5 USD", none);
    addSame("lower-case code", "5 eur", none);
    addSame("word", "five", none);
    addSame("expression", "3×4", none);
    addSame("sum", "1+2", none);
    addSame("double blank", "1  234", none);
    addSame("trailing mark", "1234.", none);
    addSame("leading mark", ".5", none);
    addSame("two signs", "--5", none);
    addSame("currency alone", "€", none);
    addSame("empty", "", none);
    // A line end around the amount is dropped, but one between digits is refused rather than
    // joined into 1234.
    addSame("two lines", "12\n34", none);
}

void TestPastedText::pastedAmount()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    const std::optional<std::u16string> amount =
        PastedAmount(text.toStdU16String(), separator.unicode());
    QCOMPARE(amount ? QString::fromStdU16String(*amount) : none, expected);
}

void TestPastedText::pastedExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    // Text that is an amount is reduced as by PastedAmount(); the rows below are not amounts and
    // are converted character by character.
    addSame("an amount", "1.234,56 €", "1234,56");
    addSame("times and divided by", "3×4÷2", "3*4/2");
    addSame("minus sign in an expression", u"7\u22122"_qs, "7-2");
    // The full-width forms lie 0xFEE0 above their ASCII characters: U+FF11 less 0xFEE0 is 0x31,
    // the digit 1.
    addSame("full-width digits and operators",
            u"\uFF11\uFF0B\uFF12\uFF0A\uFF08\uFF13\uFF0D\uFF14\uFF09\uFF0F\uFF15"_qs,
            "1+2*(3-4)/5");
    addSame("full-width power, integer division and percent",
            u"\uFF12\uFF3E\uFF13\uFF3C\uFF14\uFF05"_qs, "2^3\\4%");
    // Only the full-width digits change; the full-width stop between them, the middle dot and the
    // Roman numeral stay.
    addSame("other text untouched", u"sin(x)·2 = ２．５ Ⅻ"_qs, u"sin(x)·2 = 2．5 Ⅻ"_qs);
    // Refused as an amount, the text passes through with its commas. addBoth() is used because
    // addSame() would expect points in the [.] row.
    addBoth("Indian groups kept", "12,34,567", "12,34,567", "12,34,567");
    addSame("line breaks kept for the box", "2×3\n+4", "2*3\n+4");
}

void TestPastedText::pastedExpression()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(
        QString::fromStdU16String(PastedExpression(text.toStdU16String(), separator.unicode())),
        expected);
}

// No application object is created, so the tested functions must work without one.
QTEST_APPLESS_MAIN(TestPastedText)
#include "TestPastedText.moc"
