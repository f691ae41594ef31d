#include "calculator/TapePrint.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

namespace Trelk {

namespace {

QFont printFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPointSize(10);
    return font;
}

} // namespace

bool PrintTape(QPrinter& printer, const QString& text, Message* reason)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        *reason = Message::PrinterNotStarted;
        return false;
    }
    const QFont font(printFont(), painter.device());
    painter.setFont(font);
    const qreal lineSpacing = QFontMetricsF(font, painter.device()).lineSpacing();
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    // The continuation rows of a wrapped line start further in, so that none of them reads
    // as an evaluation of its own.
    const qreal indent =
        std::min(4 * QFontMetricsF(font, painter.device()).horizontalAdvance(u' '), pageWidth / 2);

    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalised.split(u'\n');
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast(); // the final line end closes the last line

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    bool ok = true;
    // Moves to a new page when the next line does not fit on this one.
    auto roomForLine = [&]() {
        if (y > 0 && y + lineSpacing > pageHeight) {
            ok = printer.newPage();
            y = 0;
        }
        return ok;
    };
    for (const QString& line : std::as_const(lines)) {
        if (line.isEmpty()) {
            if (!roomForLine())
                break;
            y += lineSpacing;
            continue;
        }
        QTextLayout layout(line, font, painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(row.lineNumber() == 0 ? pageWidth : pageWidth - indent);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount() && roomForLine(); ++i) {
            const QTextLine row = layout.lineAt(i);
            row.draw(&painter, QPointF(i == 0 ? 0 : indent, y - row.y()));
            y += lineSpacing;
        }
        if (!ok)
            break;
    }
    if (!painter.end() || !ok || printer.printerState() == QPrinter::Error) {
        *reason = Message::PrintJobIncomplete;
        return false;
    }
    return true;
}

} // namespace Trelk
