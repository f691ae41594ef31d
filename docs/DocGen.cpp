// Turns a Markdown user guide into a PDF: plumo-docgen INPUT.md OUTPUT.pdf FONT-FAMILY TITLE
#include <QFile>
#include <QFont>
#include <QGuiApplication>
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

int main(int argc, char* argv[])
{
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

    QPdfWriter writer(args[2]);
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
    if (!QFile::exists(args[2])) {
        std::fprintf(stderr, "plumo-docgen: %s was not written\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
