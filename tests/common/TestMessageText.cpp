/*
 * Checks the message table and the system error texts in their translations, with Qt Test calling
 * the private slots in turn. The tests look texts up by a language letter from 'A' to 'G' and take
 * the 'B' column, English, as the reference for the other columns. No window is needed, so the
 * test runs without a GUI application.
 */
#include "common/MessageText.h"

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
        // Sorting lets a translation reorder its markers: "%2 in %1" and "%1: %2" both give {%1,
        // %2}. Repeats are kept, so a text using %1 twice differs from one using it once.
        QStringList found;
        static const QRegularExpression marker(QStringLiteral("%[0-9]"));
        for (const auto& match : marker.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    }

private slots:
    // Every message exists in the seven languages, with the same placeholders, and only the
    // English column is English (but for the product's name).
    void everyMessageInSevenLanguages()
    {
        for (int id = 0; id < int(Message::Count); ++id) {
            const QString english = MessageText(Message(id), 'B');
            QVERIFY2(!english.isEmpty(), qPrintable(QString::number(id)));
            for (char letter = 'A'; letter <= 'G'; ++letter) {
                const QString text = MessageText(Message(id), letter);
                // The text is filled in last, so markers inside it are not replaced by the id or
                // the letter.
                const QString where = QStringLiteral("message %1, language %2: %3")
                                          .arg(id)
                                          .arg(QLatin1Char(letter))
                                          .arg(text);
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
                QVERIFY2(placeholders(text) == placeholders(english), qPrintable(where));
                if (letter != 'B' && Message(id) != Message::ProductTitle)
                    QVERIFY2(text != english, qPrintable(where));
            }
        }
    }

    void letterOutsideTheSevenGivesEnglish()
    {
        QCOMPARE(MessageText(Message::NoAmount, 'g'), MessageText(Message::NoAmount, 'B'));
        // The letter here is the character code 0, not the digit '0'.
        QCOMPARE(MessageText(Message::NoAmount, 0), MessageText(Message::NoAmount, 'B'));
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
