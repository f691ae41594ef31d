#include "common/MessageText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace Trelk;

class TestMessageText : public QObject
{
    Q_OBJECT

    static QStringList placeholders(const QString& text)
    {
        QStringList found;
        static const QRegularExpression marker(QStringLiteral("%[0-9]"));
        for (const auto& match : marker.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    }

private slots:
    // Every message exists in the seven languages, with the same placeholders, and only the
    // English column is English.
    void everyMessageInSevenLanguages()
    {
        for (int id = 0; id < int(Message::Count); ++id) {
            const QString english = MessageText(Message(id), 'B');
            QVERIFY2(!english.isEmpty(), qPrintable(QString::number(id)));
            for (char letter = 'A'; letter <= 'G'; ++letter) {
                const QString text = MessageText(Message(id), letter);
                const QString where = QStringLiteral("message %1, language %2: %3")
                                          .arg(id)
                                          .arg(QLatin1Char(letter))
                                          .arg(text);
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
                QVERIFY2(placeholders(text) == placeholders(english), qPrintable(where));
                if (letter != 'B')
                    QVERIFY2(text != english, qPrintable(where));
            }
        }
    }

    void letterOutsideTheSevenGivesEnglish()
    {
        QCOMPARE(MessageText(Message::NoAmount, 'g'), MessageText(Message::NoAmount, 'B'));
        QCOMPARE(MessageText(Message::NoAmount, 0), MessageText(Message::NoAmount, 'B'));
    }

    void language_data()
    {
        QTest::addColumn<QByteArray>("stored"); // under "Langue"/"Value" in Tessel.ini
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("expected");
        QTest::newRow("stored letter wins over the locale") << QByteArray("C") << "fr_FR" << 'C';
        QTest::newRow("stored Japanese") << QByteArray("G") << "en_US" << 'G';
        QTest::newRow("nothing stored: the locale's language") << QByteArray() << "fr_CA" << 'A';
        QTest::newRow("lower-case letter is no letter") << QByteArray("c") << "it_IT" << 'E';
        QTest::newRow("two letters are no letter") << QByteArray("AB") << "pt_BR" << 'F';
        QTest::newRow("H is no letter") << QByteArray("H") << "de_CH" << 'C';
        QTest::newRow("locale outside the seven: English") << QByteArray() << "ru_RU" << 'B';
        QTest::newRow("Spanish locale") << QByteArray() << "es_MX" << 'D';
        QTest::newRow("Japanese locale") << QByteArray() << "ja_JP" << 'G';
    }

    void language()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, locale);
        QFETCH(char, expected);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const char letter = MessageLanguage(stored);
        QLocale::setDefault(before);
        QCOMPARE(letter, expected);
    }

    void systemReasons()
    {
        QCOMPARE(SystemErrorText(ENOSPC, 'B'), QStringLiteral("No space left on device"));
        QCOMPARE(SystemErrorText(EACCES, 'C'), QStringLiteral("Keine Berechtigung"));
        // Reasons outside the table come from the C library.
        QCOMPARE(SystemErrorText(EXDEV, 'A'), QString::fromLocal8Bit(std::strerror(EXDEV)));
    }
};

QTEST_GUILESS_MAIN(TestMessageText)
#include "TestMessageText.moc"
