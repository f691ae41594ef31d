#include "common/MessageText.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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
        QTest::addColumn<QByteArray>("tessel"); // null: no file
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("expected");
        QTest::newRow("stored letter wins over the locale")
            << QByteArray("[Langue]\r\nValue=C\r\n") << "fr_FR" << 'C';
        QTest::newRow("stored Japanese") << QByteArray("[Langue]\r\nValue=G\r\n") << "en_US" << 'G';
        QTest::newRow("no file: the locale's language") << QByteArray() << "fr_CA" << 'A';
        QTest::newRow("lower-case letter is no letter")
            << QByteArray("[Langue]\r\nValue=c\r\n") << "it_IT" << 'E';
        QTest::newRow("two letters are no letter")
            << QByteArray("[Langue]\r\nValue=AB\r\n") << "pt_BR" << 'F';
        QTest::newRow("locale outside the seven: English")
            << QByteArray("[Langue]\r\nValue=\r\n") << "ru_RU" << 'B';
        QTest::newRow("German locale") << QByteArray() << "de_CH" << 'C';
        QTest::newRow("Spanish locale") << QByteArray() << "es_MX" << 'D';
        QTest::newRow("Japanese locale") << QByteArray() << "ja_JP" << 'G';
    }

    void language()
    {
        QFETCH(QByteArray, tessel);
        QFETCH(QString, locale);
        QFETCH(char, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Tessel.ini"));
        if (!tessel.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(tessel);
        }
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const char letter = MessageLanguage(path);
        QLocale::setDefault(before);
        QCOMPARE(letter, expected);
    }
};

QTEST_GUILESS_MAIN(TestMessageText)
#include "TestMessageText.moc"
