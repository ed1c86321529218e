/*
 * Writes the prepared report as a PDF. QPdfWriter at 600 dpi drives PagePainter page by page and
 * sets each page's own size. The file is then reopened, and an incremental update adds a document
 * information dictionary with title, author, creator, producer and creation date. The writer is
 * destroyed in its own block, so its file is complete before the update is appended. Any failure
 * raises ReportError.
 */
#include "platform/report/PdfExport.h"

#include "platform/report/DisplayList.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>

namespace PdfExport {
namespace {

// At 600 dpi one millimetre is about 23.62 device dots, the scale passed to the painter.
constexpr int Resolution = 600;
const QString Program = QStringLiteral("Quorvalen");

QByteArray xmpMetadata(const QString& title)
{
    const QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'"
        " xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
        "<xmp:CreatorTool>%2</xmp:CreatorTool><pdf:Producer>%2</pdf:Producer>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>");
    // The title is escaped so that markup characters in it cannot break the XML.
    return xmp.arg(title.toHtmlEscaped(), Program).toUtf8();
}

QByteArray pdfText(const QString& text)
{
    QByteArray hex("<FEFF");
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Qt's writer gives the document information no author and names itself as producer. An
// incremental update, the standard way to amend a PDF, adds a new information dictionary.
void appendDocumentInformation(const QString& fileName, const QString& title)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
    const qint64 size = file.size();
    // The trailer and startxref sit at the end of the file, so the last 1024 bytes are searched
    // for them.
    file.seek(qMax<qint64>(0, size - 1024));
    const QString tail = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(tail);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root (\\d+ \\d+ R)")).match(tail);
    const QRegularExpressionMatch previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!count.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        throw ReportError(QStringLiteral("The file %1 was written in a form this program cannot complete.").arg(fileName));

    // /Size is one past the highest object number, so it is free for the new information
    // dictionary.
    const int object = count.captured(1).toInt();
    const QByteArray when = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    const QByteArray program = pdfText(Program);
    QByteArray update = "\n" + QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(title) + "\n/Author " + program
        + "\n/Creator " + program + "\n/Producer " + program + "\n/CreationDate (D:" + when + "Z)\n>>\nendobj\n";
    // The object begins one byte after the old end, because the update starts with a newline.
    const qint64 objectOffset = size + 1;
    // The xref is appended right after the object text, so its offset is the old size plus the
    // object's length.
    const qint64 xrefOffset = size + update.size();
    // A one-entry xref with a ten-digit offset and generation 0. The new trailer keeps the old
    // /Root, points /Info at the new object, raises /Size by one and links /Prev to the old xref,
    // so readers chain both sections.
    update += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0')
        + " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1()
        + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous.captured(1).toLatin1() + "\n>>\nstartxref\n"
        + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    file.seek(size);
    if (file.write(update) != update.size() || !file.flush())
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
}

} // namespace

void write(const DisplayList& list, const TextMeasurer& measurer, const QString& fileName, const QString& title)
{
    if (list.isEmpty())
        throw ReportError(QStringLiteral("There is no prepared report to export."));
    {
        QPdfWriter writer(fileName);
        writer.setResolution(Resolution);
        writer.setCreator(Program);
        writer.setTitle(title);
        writer.setDocumentXmpMetadata(xmpMetadata(title));
        // The first page's layout has to be set before begin, since begin opens that first page.
        writer.setPageLayout(list.pages.first().pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
        const PagePainter pages(measurer);
        for (int p = 0; p < list.pageCount(); ++p) {
            // Each later page gets its layout before newPage, so landscape and portrait pages can
            // be mixed.
            if (p > 0) {
                writer.setPageLayout(list.pages[p].pageLayout());
                writer.newPage();
            }
            pages.paint(painter, list, p, Resolution / 25.4);
        }
        painter.end();
    }
    // A missing file here means the writer failed quietly, and the update below needs a file to
    // append to.
    if (!QFile::exists(fileName))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
    appendDocumentInformation(fileName, title);
}

} // namespace PdfExport
