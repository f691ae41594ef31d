/*
 * Holds the source tree to the include table in its README. initTestCase parses the table into
 * m_rules before any test or data function runs, and includesFollowTheTable then has one row per
 * restricted folder, each scanned by violations. Two further tests compare the table with the
 * folders that have a CMakeLists.txt and search the storage and INI sources for event loop calls.
 * The last one runs the same parser and scanner on a small temporary tree, to show that they
 * accept and refuse the right lines.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// README's "Layout" states in a table which folder may include which. This reads every
// `#include "..."` in the folders the table names and fails on one that the table does not
// allow, naming the file and the line.

namespace {

// One table row; several folders may share it. With anyFolder set, the include check does not read
// the files of these folders at all.
struct Rule
{
    QStringList folders; // "engine/"
    QStringList allowed; // other folders ("common/") or single files ("trelk/ClassFactory.h")
    bool anyFolder = false;
};

// The table of README's "Layout" section whose second column is headed "May include".
QList<Rule> readRules(const QString& readmePath, QString* error)
{
    // On failure the result is empty and the error text is set. On success the error is left
    // untouched, so the caller must pass in an empty string.
    QFile readme(readmePath);
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = readmePath + QStringLiteral(": cannot be read");
        return {};
    }
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    const auto quotedIn = [](const QString& cell) {
        QStringList found;
        for (const auto& match : quoted.globalMatch(cell))
            found << match.captured(1);
        return found;
    };
    QList<Rule> rules;
    bool inLayout = false;
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (line.startsWith(u'#')) {
            // Any line that starts with a hash ends the section, deeper headings included, so the
            // table has to come before the next heading.
            inLayout = line.trimmed() == QStringLiteral("### Layout");
            inTable = false;
            continue;
        }
        if (!inLayout)
            continue;
        // The first line without a leading bar ends the table. A later table in the same section
        // is ignored unless it has a "May include" heading of its own.
        if (!line.startsWith(u'|')) {
            inTable = false;
            continue;
        }
        // The outer bars yield empty cells at both ends: "| `low/` | `base/` |" splits into four
        // parts, with the folders in part 1 and the allowed names in part 2. Fewer than four parts
        // means fewer than two columns.
        const QStringList cells = line.split(u'|');
        if (cells.size() < 4)
            continue;
        if (cells[2].trimmed().startsWith(QStringLiteral("May include"))) {
            inTable = true;
            continue;
        }
        // Also passes over the row of dashes under the heading.
        if (!inTable || cells[1].trimmed().startsWith(u'-'))
            continue;
        Rule rule{quotedIn(cells[1]), quotedIn(cells[2]),
                  cells[2].contains(QStringLiteral("any folder"))};
        // Skipping such a row would quietly leave a folder unchecked, for instance when its
        // backquotes were forgotten, so it counts as an error.
        if (rule.folders.isEmpty()) {
            *error = QStringLiteral("%1: a row of the include table names no folder: %2")
                         .arg(readmePath, line);
            return {};
        }
        rules << rule;
    }
    // Without this, a renamed heading would leave no rules and so nothing to check, and the
    // include test could not fail.
    if (rules.isEmpty())
        *error = readmePath + QStringLiteral(": no \"May include\" table under \"### Layout\"");
    return rules;
}

// Every quoted include in the C++ files below `root`/`folder` that `rule` does not allow,
// as "file:line: ...".
QStringList violations(const QString& root, const QString& folder, const Rule& rule)
{
    // Anchored to the start of the line, so an include behind "//" does not match, nor does one in
    // angle brackets. Blanks around the hash are accepted.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList found;
    QDirIterator files(QDir(root).filePath(folder),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // An unreadable file is reported like a violation, because skipping it would hide
            // whatever it includes.
            found << path + QStringLiteral(": cannot be read");
            continue;
        }
        const QString shown = QDir(root).relativeFilePath(path);
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            // Folder names end in a slash, so the prefix test for "low/" does not let "lower/X.h"
            // through.
            const QString target = match.captured(1);
            // A name without a folder is one of the file's own folder.
            const bool allowed =
                !target.contains(u'/') || target.startsWith(folder) ||
                std::any_of(rule.allowed.begin(), rule.allowed.end(), [&](const QString& entry) {
                    // The entry "base/" allows "base/C.h" and everything else below it;
                    // "top/Api.h" allows that one file and not "top/Impl.h".
                    return entry.endsWith(u'/') ? target.startsWith(entry) : target == entry;
                });
            if (!allowed)
                found << QStringLiteral("%1:%2: #include \"%3\": %4 may include only %5")
                             .arg(shown)
                             .arg(number)
                             .arg(target, folder,
                                  (QStringList{folder} + rule.allowed).join(QStringLiteral(", ")));
        }
    }
    found.sort();
    return found;
}

// Every include below `root` that its folder's rule does not allow.
QStringList allViolations(const QString& root, const QList<Rule>& rules)
{
    QStringList found;
    for (const Rule& rule : rules) {
        if (rule.anyFolder)
            continue;
        for (const QString& folder : rule.folders)
            found << violations(root, folder, rule);
    }
    return found;
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT

    const QString m_root = QStringLiteral(PLUMO_SOURCE_DIR);
    QList<Rule> m_rules;

private slots:
    void initTestCase()
    {
        QString error;
        m_rules = readRules(QDir(m_root).filePath(QStringLiteral("README.md")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // One row per folder lets a failure name the folder and leaves the others to be checked on
    // their own.
    void includesFollowTheTable_data()
    {
        QTest::addColumn<QString>("folder");
        for (const Rule& rule : std::as_const(m_rules))
            if (!rule.anyFolder)
                for (const QString& folder : rule.folders)
                    QTest::newRow(qPrintable(folder)) << folder;
    }

    void includesFollowTheTable()
    {
        QFETCH(QString, folder);
        // The folder comes from these same rules, so the search finds one and the result can be
        // used without a check. If two rows named the folder, the first would count;
        // everyCodeFolderHasARow fails on such a repeat.
        const auto rule = std::find_if(m_rules.cbegin(), m_rules.cend(),
                                       [&](const Rule& r) { return r.folders.contains(folder); });
        const QStringList found = violations(m_root, folder, *rule);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // A folder with code but no row would go unchecked; a row for a folder that is not there
    // checks nothing.
    void everyCodeFolderHasARow()
    {
        QStringList named;
        for (const Rule& rule : std::as_const(m_rules))
            named << rule.folders;
        QStringList withCode;
        const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // A folder counts as code when a CMakeLists.txt lies directly in it. The slash is added to
        // match the spelling in the table, since the sorted lists must be equal entry by entry.
        for (const QString& folder : folders)
            if (QFile::exists(QDir(m_root).filePath(folder + QStringLiteral("/CMakeLists.txt"))))
                withCode << folder + u'/';
        named.sort();
        withCode.sort();
        QCOMPARE(named, withCode);
    }

    // The files and the INI rules run in trelk-ini and on any thread: they never turn an
    // event loop. A caller that must keep a window painting while a write waits passes a
    // callback of its own.
    void noEventLoopBelowTheWindows()
    {
        // This is a plain text search, so one of these words in a comment or a string is reported
        // too. "exec" counts only as a whole word directly followed by a bracket.
        static const QRegularExpression loop(
            QStringLiteral(R"(processEvents|QEventLoop|QCoreApplication|QThread|\bexec\()"));
        QStringList found;
        // Takes files of every kind directly in the folder, but does not go down into subfolders.
        QDirIterator files(QDir(m_root).filePath(QStringLiteral("storage")), QDir::Files);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        // These are named one by one because the rule covers just these files of the folder. If
        // one is renamed, opening it fails the test, so it cannot drop out unnoticed.
        for (const QString& name :
             {u"Profile.h"_qs, u"Profile.cpp"_qs, u"ProfileText.h"_qs, u"ProfileText.cpp"_qs})
            paths << QDir(m_root).filePath(QStringLiteral("settings/") + name);
        for (const QString& path : std::as_const(paths)) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
            int number = 0;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                ++number;
                if (loop.match(line).hasMatch())
                    found << QStringLiteral("%1:%2: %3")
                                 .arg(QDir(m_root).relativeFilePath(path))
                                 .arg(number)
                                 .arg(line.trimmed());
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The check itself, on a small tree: it must see an include that runs against the table.
    void checkFindsForbiddenIncludes_data()
    {
        QTest::addColumn<QString>("line");      // the second line of low/A.cpp
        QTest::addColumn<QString>("forbidden"); // what the check must refuse in it, if anything
        QTest::newRow("own folder") << "#include \"low/A.h\"" << QString();
        QTest::newRow("allowed folder") << "#include \"base/C.h\"" << QString();
        QTest::newRow("allowed file") << "#include \"top/Api.h\"" << QString();
        QTest::newRow("system header") << "#include <high/B.h>" << QString();
        QTest::newRow("name without folder") << "#include \"A.moc\"" << QString();
        QTest::newRow("commented out") << "// #include \"high/B.h\"" << QString();
        QTest::newRow("upward") << "#include \"high/B.h\"" << QStringLiteral("high/B.h");
        QTest::newRow("blanks around the hash")
            << "  #  include  \"high/B.h\"" << QStringLiteral("high/B.h");
        QTest::newRow("other file of an allowed file's folder")
            << "#include \"top/Impl.h\"" << QStringLiteral("top/Impl.h");
    }

    void checkFindsForbiddenIncludes()
    {
        QFETCH(QString, line);
        QFETCH(QString, forbidden);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        // A failed QVERIFY in here leaves only the lambda, not the test: the failure is recorded
        // and the test carries on.
        const auto write = [&](const QString& name, const QByteArray& content) {
            QVERIFY(QDir(tree.path()).mkpath(QFileInfo(name).path()));
            QFile file(tree.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(content) == content.size());
        };
        // Only low/ is restricted in this tree. Its row has both kinds of entry, a whole folder
        // and a single file, so both branches of the comparison are exercised.
        write(QStringLiteral("README.md"), "# Tree\n\n### Layout\n\n"
                                           "| Folder | May include, besides its own files |\n"
                                           "|---|---|\n"
                                           "| `low/` | `base/`, `top/Api.h` |\n"
                                           "| `high/`, `top/` | any folder |\n");
        // The fixed first line is always allowed and puts the line under test second, hence the
        // ":2:" in the expected message. The included files need not exist, since only the text of
        // the include is looked at.
        write(QStringLiteral("low/A.cpp"), "#include \"low/A.h\"\n" + line.toUtf8() + "\n");
        QString error;
        const QList<Rule> rules = readRules(tree.filePath(QStringLiteral("README.md")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // For the row "upward" this gives: low/A.cpp:2: #include "high/B.h": low/ may include only
        // low/, base/, top/Api.h. Rows with nothing forbidden leave it unused and expect an empty
        // list.
        const QString expected =
            QStringLiteral(
                "low/A.cpp:2: #include \"%1\": low/ may include only low/, base/, top/Api.h")
                .arg(forbidden);
        QCOMPARE(allViolations(tree.path(), rules),
                 forbidden.isEmpty() ? QStringList() : QStringList{expected});
    }
};

// No widgets are used here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLayering)
#include "TestLayering.moc"
