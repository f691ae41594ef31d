// A squeezed caption's stretch is measured once and taken from the cache file at later
// starts, only while it still fits in the face it was found for.
#include "common/ControlTable.h"
#include "common/FittedStretches.h"
#include "common/InterfaceFont.h"
#include "tests/support/Files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Caption = QStringLiteral("Canadian Dollars");

QFont pageFont()
{
    return Trelk::resized(QApplication::font(), 8);
}

// Rooms that squeeze `caption` in `font` by about 3, 13 and 30 per cent.
QList<int> squeezingRooms(const QFont& font, const QString& caption)
{
    const int natural = QFontMetrics(font).horizontalAdvance(caption);
    return {natural * 97 / 100, natural * 87 / 100, natural * 70 / 100};
}

} // namespace

class TestFittedStretches : public QObject
{
    Q_OBJECT

private slots:
    // The first start measures and stores; a later one (a new cache on the same file) finds
    // the same stretch by measuring only that one. A caption that fits stores nothing.
    void laterStartMeasuresOnlyTheStretch_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("caption");
        const QFont bold = Trelk::resized(QApplication::font(), 8, true);
        for (const QString& caption : {Caption, QStringLiteral("Dólares canadienses")}) {
            QTest::newRow(qPrintable(caption)) << pageFont() << caption;
            QTest::newRow(qPrintable(caption + QStringLiteral(" bold"))) << bold << caption;
        }
    }

    void laterStartMeasuresOnlyTheStretch()
    {
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        // The cache folder does not exist yet.
        const QString path = dir.filePath(QStringLiteral("cache/plumo/fitted-stretches"));
        const int natural = QFontMetrics(font).horizontalAdvance(caption);
        Trelk::FittedStretches first(path);
        QCOMPARE(first.stretch(font, caption, natural), int(QFont::AnyStretch));
        QCOMPARE(first.lastMeasured(), 0);
        QVERIFY(!QFile::exists(path));

        for (const int room : squeezingRooms(font, caption)) {
            const int expected = Trelk::FittingStretch(font, caption, room);
            QVERIFY(expected != QFont::AnyStretch);
            QCOMPARE(first.stretch(font, caption, room), expected);
            QVERIFY(first.lastMeasured() >= 1);
            Trelk::FittedStretches later(path);
            QCOMPARE(later.stretch(font, caption, room), expected);
            QCOMPARE(later.lastMeasured(), 1);
            // The font as it is asked for: a stretch it carries from an earlier fitting
            // (a caption of another language) changes nothing.
            QFont stretched = font;
            stretched.setStretch(expected);
            QCOMPARE(later.stretch(stretched, caption, room), expected);
            QCOMPARE(later.lastMeasured(), 1);
        }
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                     QFile::WriteUser | QFile::ExeUser);
    }

    // An entry that no longer describes what this start finds is measured again and stored
    // anew; so is a file that is no cache file, and a room, font or caption of its own.
    void staleEntryIsMeasuredAgain_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::newRow("width in the face") << QByteArray("width");
        QTest::newRow("face") << QByteArray("face");
        QTest::newRow("stretch that does not fit") << QByteArray("too wide");
        QTest::newRow("stretch out of range") << QByteArray("out of range");
        QTest::newRow("another format") << QByteArray("first line");
        QTest::newRow("cut short") << QByteArray("cut");
        QTest::newRow("not text") << QByteArray("binary");
    }

    void staleEntryIsMeasuredAgain()
    {
        QFETCH(QByteArray, change);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fitted-stretches"));
        const QFont font = pageFont();
        const int room = squeezingRooms(font, Caption).at(1);
        const int expected = Trelk::FittingStretch(font, Caption, room);
        QCOMPARE(Trelk::FittedStretches(path).stretch(font, Caption, room), expected);

        QByteArray content = PlumoTest::contentOf(path);
        QList<QByteArray> lines = content.split('\n');
        QCOMPARE(lines.size(), 3); // the first line, the entry, the end
        QList<QByteArray> fields = lines[1].split(' ');
        QCOMPARE(fields.size(), 4);
        if (change == "width")
            fields[2] = QByteArray::number(fields[2].toLongLong() - 1);
        else if (change == "face")
            fields[3] = QByteArray(16, 'f');
        else if (change == "too wide")
            fields[1] =
                QByteArray::number(100 * room / QFontMetrics(font).horizontalAdvance(Caption));
        else if (change == "out of range")
            fields[1] = "49";
        lines[1] = fields.join(' ');
        if (change == "first line")
            lines[0] = "plumo fitted stretches 2";
        content = lines.join('\n');
        if (change == "cut")
            content.chop(20);
        if (change == "binary")
            content = QByteArray("\0\xff\n\x01", 4).repeated(100);
        QVERIFY(PlumoTest::store(path, content));

        Trelk::FittedStretches later(path);
        QCOMPARE(later.stretch(font, Caption, room), expected);
        QVERIFY(later.lastMeasured() >= 1);
        Trelk::FittedStretches next(path);
        QCOMPARE(next.stretch(font, Caption, room), expected);
        QCOMPARE(next.lastMeasured(), 1);

        // What the entry was found for is part of it.
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() + 1);
        Trelk::FittedStretches other(path);
        QCOMPARE(other.stretch(font, Caption, room - 1),
                 Trelk::FittingStretch(font, Caption, room - 1));
        QVERIFY(other.lastMeasured() >= 1);
        QCOMPARE(other.stretch(larger, Caption, room),
                 Trelk::FittingStretch(larger, Caption, room));
        QVERIFY(other.lastMeasured() >= 1);
        QCOMPARE(other.stretch(font, Caption + u'.', room),
                 Trelk::FittingStretch(font, Caption + u'.', room));
        QVERIFY(other.lastMeasured() >= 1);
    }

    // Two starts that store at once keep each other's entries; the file keeps the newest 64.
    void entriesOfOtherStartsAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fitted-stretches"));
        const QFont font = pageFont();
        const QList<int> rooms = squeezingRooms(font, Caption);
        Trelk::FittedStretches one(path);
        Trelk::FittedStretches two(path);
        one.stretch(font, Caption, rooms[0]);
        two.stretch(font, Caption, rooms[1]); // reads the file after one stored
        one.stretch(font, Caption, rooms[2]); // read it before two stored
        Trelk::FittedStretches later(path);
        for (const int room : rooms) {
            QCOMPARE(later.stretch(font, Caption, room),
                     Trelk::FittingStretch(font, Caption, room));
            QCOMPARE(later.lastMeasured(), 1);
        }

        // Seventy captions, each squeezed.
        QStringList many;
        for (int i = 0; i < 70; ++i)
            many.append(Caption + QString::number(i));
        auto roomFor = [&](const QString& caption) {
            return QFontMetrics(font).horizontalAdvance(caption) * 85 / 100;
        };
        Trelk::FittedStretches filling(path);
        for (const QString& caption : many)
            filling.stretch(font, caption, roomFor(caption));
        QCOMPARE(PlumoTest::contentOf(path).count('\n'), 1 + 64);
        Trelk::FittedStretches after(path);
        after.stretch(font, many.last(), roomFor(many.last()));
        QCOMPARE(after.lastMeasured(), 1);
        after.stretch(font, many.first(), roomFor(many.first()));
        QVERIFY(after.lastMeasured() >= 1);
    }

    // The user's cache is in $XDG_CACHE_HOME/plumo, else in ~/.cache/plumo, and follows the
    // variable as it is at each use.
    void userCacheFollowsXdgCacheHome_data()
    {
        QTest::addColumn<QByteArray>("cacheHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("absolute") << QByteArray("/var/tmp/elsewhere")
                                  << QStringLiteral("/var/tmp/elsewhere/plumo");
        QTest::newRow("relative, ignored")
            << QByteArray("cache") << QStringLiteral("HOME/.cache/plumo");
        QTest::newRow("empty") << QByteArray("") << QStringLiteral("HOME/.cache/plumo");
        QTest::newRow("unset") << QByteArray() << QStringLiteral("HOME/.cache/plumo");
    }

    void userCacheFollowsXdgCacheHome()
    {
        QFETCH(QByteArray, cacheHome);
        QFETCH(QString, folder);
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("HOME", "/home/someone");
        if (cacheHome.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cacheHome);
        const QString path = Trelk::UserFittedStretches().path();
        qputenv("HOME", savedHome);
        if (savedCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", savedCache);
        folder.replace(QStringLiteral("HOME"), QStringLiteral("/home/someone"));
        QCOMPARE(path, folder + QStringLiteral("/fitted-stretches"));
    }

    // A cache that cannot be read or written costs the measuring, nothing else.
    void unusableFileOnlyCostsMeasuring_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder at the name") << QStringLiteral("folder");
        QTest::newRow("file where the folder goes") << QStringLiteral("file as folder");
        QTest::newRow("no file") << QString();
    }

    void unusableFileOnlyCostsMeasuring()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("fitted-stretches"));
        if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fitted-stretches")));
        if (kind == u"file as folder") {
            QVERIFY(PlumoTest::store(dir.filePath(QStringLiteral("plumo")), "not a folder"));
            path = dir.filePath(QStringLiteral("plumo/fitted-stretches"));
        }
        if (kind.isEmpty())
            path.clear();
        const QFont font = pageFont();
        for (int start = 0; start < 2; ++start) {
            Trelk::FittedStretches cache(path);
            for (const int room : squeezingRooms(font, Caption)) {
                QCOMPARE(cache.stretch(font, Caption, room),
                         Trelk::FittingStretch(font, Caption, room));
                QVERIFY(cache.lastMeasured() >= 1);
            }
        }
    }
};

QTEST_MAIN(TestFittedStretches)
#include "TestFittedStretches.moc"
