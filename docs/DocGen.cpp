// Turns a Markdown user guide into a PDF: plumo-docgen INPUT.md OUTPUT.pdf FONT-FAMILY TITLE
// With SOURCE_DATE_EPOCH set, the PDF carries that date instead of the time it was written,
// so that the same sources give the same bytes.
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

// Code spans get a monospace font that draws the backslash as such: some Japanese fonts
// draw it as a yen sign, which the calculator uses for something else.
static void useCodeFont(QTextDocument& document, const QString& bodyFamily)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.fontFixedPitch())
                continue;
            format.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans Mono"), bodyFamily});
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Qt's PDF writer dates the document with the current time in UTC, as
// "/CreationDate (D:YYYYMMDDHHmmss", and gives it no other date or identifier. The source
// date takes its place, written in as many digits, so the cross-reference offsets stay
// right. Returns false when the PDF holds no such date or the source date is not a
// number of seconds since 1970.
static bool setCreationDate(QByteArray& pdf, const QByteArray& sourceDateEpoch)
{
    bool ok = false;
    const qint64 seconds = sourceDateEpoch.toLongLong(&ok);
    if (!ok || seconds < 0)
        return false;
    const QByteArray date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
                                .toString(QStringLiteral("yyyyMMddHHmmss"))
                                .toLatin1();
    static const QByteArray key = QByteArrayLiteral("/CreationDate (D:");
    const qsizetype at = pdf.indexOf(key);
    if (date.size() != 14 || at < 0 || pdf.size() < at + key.size() + date.size())
        return false;
    pdf.replace(at + key.size(), date.size(), date);
    return true;
}

int main(int argc, char* argv[])
{
    // The PDF writer writes its fonts in the order of a QHash, which a random seed shuffles
    // from one run to the next; a fixed seed gives the same order every time.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: plumo-docgen INPUT.md OUTPUT.pdf FONT-FAMILY TITLE\n");
        return 2;
    }
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "plumo-docgen: cannot read %s: %s\n", qPrintable(args[1]),
                     qPrintable(input.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(input.readAll());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(args[4]);
    writer.setCreator(QStringLiteral("Plumo"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));

    QTextDocument document;
    QFont font(args[3]);
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("code { font-family: monospace; }"));
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    useCodeFont(document, args[3]);
    document.print(&writer);
    QByteArray pdf = buffer.data();
    if (!pdf.startsWith("%PDF-")) {
        std::fprintf(stderr, "plumo-docgen: no PDF was written for %s\n", qPrintable(args[2]));
        return 1;
    }
    const QByteArray sourceDate = qgetenv("SOURCE_DATE_EPOCH");
    if (!sourceDate.isEmpty() && !setCreationDate(pdf, sourceDate)) {
        std::fprintf(stderr, "plumo-docgen: cannot date %s with SOURCE_DATE_EPOCH=%s\n",
                     qPrintable(args[2]), sourceDate.constData());
        return 1;
    }
    QFile output(args[2]);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(pdf) != pdf.size() || !output.flush()) {
        std::fprintf(stderr, "plumo-docgen: cannot write %s: %s\n", qPrintable(args[2]),
                     qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
