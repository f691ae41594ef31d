// Under a Chinese, Japanese or Korean locale the captions keep a Latin face, with the
// locale's face behind it for the characters the Latin one lacks.
#include "widgets/ControlTable.h"
#include "widgets/InterfaceFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTest>

class TestInterfaceFont : public QObject
{
    Q_OBJECT

private slots:
    void latinFaceFirst_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("cjk");
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << true;
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << true;
        QTest::newRow("Korean") << QLocale(QLocale::Korean, QLocale::SouthKorea) << true;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
    }

    void latinFaceFirst()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, cjk);
        QCOMPARE(Trelk::LocaleHasCjkFace(locale), cjk);
        QFont japanese(QStringLiteral("IPAPGothic"));
        const QFont font = Trelk::LatinFirst(japanese, locale);
        if (!cjk) {
            QCOMPARE(font, japanese);
            return;
        }
        // The Latin face draws the captions, at the width they were placed for...
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        const QString caption = QStringLiteral("Converter -°C °F cm m² etc...------------€ $ £");
        QFont latin(QStringLiteral("DejaVu Sans"));
        latin.setPointSizeF(japanese.pointSizeF());
        QCOMPARE(QFontMetricsF(font).horizontalAdvance(caption),
                 QFontMetricsF(latin).horizontalAdvance(caption));
        // ...and the locale's face stays behind it for the rest.
        QCOMPARE(font.families().last(), QStringLiteral("IPAPGothic"));
    }

    // A squeezed caption fits in its room, and at the largest stretch from the first guess
    // down at which it fits or the one below it: never cut, never narrower than hinting
    // explains.
    void fittingStretch_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("caption");
        const QFont page = Trelk::resized(QApplication::font(), 8);
        const QFont bold = Trelk::resized(QApplication::font(), 8, true);
        for (const QString& caption :
             {QStringLiteral("Canadian Dollars"), QStringLiteral("Dollars canadiens"),
              QStringLiteral("Kanadische Dollar"), QStringLiteral("Dólares canadienses"),
              QStringLiteral("Euro"), QStringLiteral("カナダドル")}) {
            QTest::newRow(qPrintable(caption)) << page << caption;
            QTest::newRow(qPrintable(caption + QStringLiteral(" bold"))) << bold << caption;
        }
    }

    void fittingStretch()
    {
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        auto width = [&](int stretch) {
            QFont stretched = font;
            stretched.setStretch(stretch);
            return QFontMetrics(stretched).horizontalAdvance(caption);
        };
        const int natural = width(QFont::AnyStretch);
        for (int room = natural / 3; room <= natural + 2; ++room) {
            int largest = QFont::AnyStretch;
            const int first = 100 * room / natural;
            if (natural > room && first >= 50) {
                largest = 50;
                for (int stretch = first; stretch >= 50; --stretch) {
                    if (width(stretch) <= room) {
                        largest = stretch;
                        break;
                    }
                }
            }
            const int fitted = Trelk::FittingStretch(font, caption, room);
            const bool fits = fitted == largest || (fitted == largest - 1 && width(fitted) <= room);
            QVERIFY2(fits, qPrintable(QStringLiteral("%1 px: %2, the largest that fits is %3")
                                          .arg(room)
                                          .arg(fitted)
                                          .arg(largest)));
        }
    }

    // The faces the panels name themselves follow the locale too.
    void panelFaces()
    {
        const QFont font = Trelk::sansSerif(9.75, true);
        QCOMPARE(font.pointSizeF(), 9.75);
        QVERIFY(font.bold());
        QCOMPARE(font.families().size() > 1, Trelk::LocaleHasCjkFace());
    }
};

QTEST_MAIN(TestInterfaceFont)
#include "TestInterfaceFont.moc"
