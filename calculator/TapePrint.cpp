#include "calculator/TapePrint.h"

#include "calculator/CupsJob.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

namespace Trelk {

namespace {

QFont printFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo describes the font really found, not the one requested, so a proportional
    // substitute is noticed here.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPointSize(10);
    return font;
}

// False, with `reason`, when the tape could not be drawn whole.
bool drawTape(QPagedPaintDevice& device, const QString& text, Message* reason)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        *reason = Message::PrinterNotStarted;
        return false;
    }
    const QFont font(printFont(), painter.device());
    painter.setFont(font);
    const qreal lineSpacing = QFontMetricsF(font, painter.device()).lineSpacing();
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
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
            ok = device.newPage();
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
    if (!painter.end() || !ok) {
        *reason = Message::PrintJobIncomplete;
        return false;
    }
    return true;
}

PrintOutcome failed(Message reason)
{
    return {PrintOutcome::State::Failed, {reason, {}}, 0};
}

} // namespace

PrintOutcome PrintTape(QPrinter& printer, const QString& text)
{
    Message reason{};
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (!drawTape(printer, text, &reason))
            return failed(reason);
        if (printer.printerState() == QPrinter::Error)
            return failed(Message::PrintJobIncomplete);
        return {};
    }
    // Qt's CUPS print engine drops CUPS's answer to the job it hands over: the PDF document
    // that engine would make is made here, in memory, and sent in a job of our own.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!drawTape(writer, text, &reason))
            return failed(reason);
    }
    return SubmitCupsJob(printer, pdf.data());
}

} // namespace Trelk
