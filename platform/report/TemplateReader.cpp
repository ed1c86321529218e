/*
 * Parses an XML report template into a ReportTemplate. read runs readDocument, which checks the
 * root element and hands each top-level element to the reader for page, print, preview, default
 * font or band. Bands are read recursively with their objects and child bands, and placeBand files
 * each one into its slot in the template. Every error goes through fail as a ReportError: read
 * prefixes it with the stream's current line, and readFile with the file name. Once the whole
 * document is read, collectAggregates gives each aggregate expression an index into the template's
 * aggregate list. m_font is the default font and is copied into each object as that object is
 * read, so a <font> element affects only the objects that follow it.
 */
#include "platform/report/TemplateReader.h"

#include "platform/report/DisplayItem.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// The root element's format attribute must equal this string exactly.
const QString FormatName = QStringLiteral("quorvalen-report");

const QHash<QString, TemplateBand::Type>& bandTypes()
{
    // Built once. Child is absent, so a top-level band can never be a child; child bands come only
    // from <band> elements nested in a band.
    static const QHash<QString, TemplateBand::Type> types{
        {QStringLiteral("report-title"), TemplateBand::Type::ReportTitle},
        {QStringLiteral("page-header"), TemplateBand::Type::PageHeader},
        {QStringLiteral("group-header"), TemplateBand::Type::GroupHeader},
        {QStringLiteral("master-data"), TemplateBand::Type::MasterData},
        {QStringLiteral("detail-data"), TemplateBand::Type::DetailData},
        {QStringLiteral("group-footer"), TemplateBand::Type::GroupFooter},
        {QStringLiteral("summary"), TemplateBand::Type::Summary},
        {QStringLiteral("page-footer"), TemplateBand::Type::PageFooter},
    };
    return types;
}

} // namespace

TemplateReader::TemplateReader(const QString& xml, const QString& name, const QString& folder) : m_xml(xml), m_folder(folder)
{
    // The folder is kept for resolving picture files named relative to the template.
    m_template.name = name;
}

ReportTemplate TemplateReader::read()
{
    // ReportErrors raised while reading are caught here so that the line the stream had reached
    // can be put in front of them.
    try {
        readDocument();
    } catch (const ReportError& e) {
        throw ReportError(QStringLiteral("Line %1: %2").arg(m_xml.lineNumber()).arg(e.message()));
    }
    // Malformed XML throws nothing: the stream stops yielding elements, the reading loops end, and
    // the error is reported here instead.
    if (m_xml.hasError())
        throw ReportError(QStringLiteral("Line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString()));
    // Aggregates are collected only after the whole document is read, because they check the
    // master-data, detail-data and group bands, which may appear anywhere.
    collectAggregates();
    // The template is moved out, so a reader serves a single read.
    return std::move(m_template);
}

void TemplateReader::fail(const QString& why)
{
    // fail never returns, and its callers rely on that to stop at the first error.
    throw ReportError(why);
}

void TemplateReader::readDocument()
{
    // The first start element must be the root: <report> with the expected format attribute.
    if (!m_xml.readNextStartElement())
        fail(QStringLiteral("the file holds no XML element; it is no Quorvalen report template."));
    if (m_xml.name() != QLatin1String("report") || m_xml.attributes().value(QLatin1String("format")) != FormatName)
        fail(QStringLiteral("the file is no Quorvalen report template: it must start with <report format=\"%1\">.")
                 .arg(FormatName));
    checkAttributes({QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("name")});
    // A missing version is read as "1"; every other value is refused.
    const QString version = text(QStringLiteral("version"), QStringLiteral("1"));
    if (version != QLatin1String("1"))
        fail(QStringLiteral("the template is of format version %1; this program reads version 1.").arg(version));

    // Each call yields the next child of <report> and returns false at the root's end tag, which
    // ends the loop.
    while (m_xml.readNextStartElement()) {
        const auto element = m_xml.name();
        if (element == QLatin1String("page"))
            readPage();
        else if (element == QLatin1String("print"))
            readPrint();
        else if (element == QLatin1String("preview"))
            readPreview();
        else if (element == QLatin1String("font"))
            readDefaultFont();
        else if (element == QLatin1String("band"))
            placeBand(readBand(false));
        else
            fail(QStringLiteral("<%1> is no element of a report template.").arg(element.toString()));
    }
    // Checked after the loop because a group header may come before the master-data band in the
    // file.
    for (const ReportTemplate::Group& g : m_template.groups)
        if (!m_template.masterData)
            fail(QStringLiteral("the group %1 has no master-data band to group.").arg(g.header.name));
    if (m_template.detailData && !m_template.masterData)
        fail(QStringLiteral("a detail-data band needs a master-data band."));
}

void TemplateReader::checkAttributes(const QSet<QString>& allowed)
{
    // Attribute names are compared case-sensitively, so "Height" is refused where "height" is
    // allowed.
    for (const QXmlStreamAttribute& a : m_xml.attributes())
        if (!allowed.contains(a.name().toString()))
            fail(QStringLiteral("<%1> has no attribute %2.").arg(m_xml.name().toString(), a.name().toString()));
}
bool TemplateReader::has(const QString& name) const
{
    return m_xml.attributes().hasAttribute(name);
}
QString TemplateReader::text(const QString& name, const QString& fallback) const
{
    return has(name) ? m_xml.attributes().value(name).toString() : fallback;
}
QString TemplateReader::required(const QString& name)
{
    // Only the attribute's presence is checked; an empty value passes.
    if (!has(name))
        fail(QStringLiteral("<%1> needs the attribute %2.").arg(m_xml.name().toString(), name));
    return text(name);
}
double TemplateReader::number(const QString& name, double fallback)
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const double v = text(name).toDouble(&ok);
    if (!ok || v < -10000 || v > 10000)
        fail(QStringLiteral("the attribute %1 of <%2> must be a number of millimetres or points, not \"%3\".")
                 .arg(name, m_xml.name().toString(), text(name)));
    return v;
}
double TemplateReader::requiredNumber(const QString& name)
{
    // required raises the error when the attribute is absent, so number's fallback of 0 is never
    // returned here.
    required(name);
    return number(name, 0);
}
bool TemplateReader::flag(const QString& name, bool fallback)
{
    if (!has(name))
        return fallback;
    const QString v = text(name);
    // Only the lowercase words count, so "True" or "1" is refused.
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    fail(QStringLiteral("the attribute %1 of <%2> must be true or false.").arg(name, m_xml.name().toString()));
}
QColor TemplateReader::color(const QString& name, const QColor& fallback)
{
    if (!has(name))
        return fallback;
    // QColor::fromString accepts colour names and hex forms such as "#336699".
    const QColor c = QColor::fromString(text(name));
    if (!c.isValid())
        fail(QStringLiteral("the attribute %1 of <%2> is no colour: \"%3\".").arg(name, m_xml.name().toString(), text(name)));
    return c;
}
void TemplateReader::endEmptyElement()
{
    // Stray text is passed over. Reaching the element's end tag consumes it and returns false,
    // while any nested start element is an error.
    if (m_xml.readNextStartElement())
        fail(QStringLiteral("<%1> cannot hold other elements.").arg(m_xml.name().toString()));
}

void TemplateReader::readPage()
{
    checkAttributes({QStringLiteral("paper"), QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("orientation"),
                     QStringLiteral("margin-left"), QStringLiteral("margin-top"), QStringLiteral("margin-right"),
                     QStringLiteral("margin-bottom")});
    ReportTemplate::Page& page = m_template.page;
    // The paper name is upper-cased, so "letter" matches "LETTER". It is looked up only when
    // neither width nor height is given.
    const QString paper = text(QStringLiteral("paper"), QStringLiteral("A4")).toUpper();
    if (has(QStringLiteral("width")) || has(QStringLiteral("height"))) {
        // When either size is given, both are required.
        page.paper = QSizeF(requiredNumber(QStringLiteral("width")), requiredNumber(QStringLiteral("height")));
    } else {
        static const QHash<QString, QPageSize::PageSizeId> sizes{{QStringLiteral("A4"), QPageSize::A4},
                                                                  {QStringLiteral("A5"), QPageSize::A5},
                                                                  {QStringLiteral("LETTER"), QPageSize::Letter},
                                                                  {QStringLiteral("LEGAL"), QPageSize::Legal}};
        if (!sizes.contains(paper))
            fail(QStringLiteral("the paper %1 is unknown; use A4, A5, Letter, Legal or width and height.").arg(paper));
        // Named sizes are stored in portrait millimetres; A4 is 210 × 297.
        page.paper = QPageSize(sizes.value(paper)).size(QPageSize::Millimeter);
    }
    const QString orientation = text(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        fail(QStringLiteral("the orientation must be portrait or landscape."));
    page.orientation = orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    page.margins = QMarginsF(number(QStringLiteral("margin-left"), 10), number(QStringLiteral("margin-top"), 10),
                             number(QStringLiteral("margin-right"), 10), number(QStringLiteral("margin-bottom"), 10));
    // The margins are checked against the size after orientation. For example, landscape A4 is 297
    // mm wide, so left and right margins of 150 each (300 in total) are refused.
    const QSizeF size = page.size();
    if (page.paper.width() <= 0 || page.paper.height() <= 0
        || page.margins.left() + page.margins.right() >= size.width()
        || page.margins.top() + page.margins.bottom() >= size.height())
        fail(QStringLiteral("the margins leave no room on the paper."));
    endEmptyElement();
}

void TemplateReader::readPrint()
{
    checkAttributes({QStringLiteral("copies"), QStringLiteral("dialog")});
    ReportTemplate::Print print;
    // The count is read as a number and truncated, so "2.5" gives 2 copies.
    print.copies = int(number(QStringLiteral("copies"), 1));
    if (print.copies < 1 || print.copies > 99)
        fail(QStringLiteral("copies must be from 1 to 99."));
    print.showDialog = flag(QStringLiteral("dialog"), true);
    m_template.print = print;
    endEmptyElement();
}

void TemplateReader::readPreview()
{
    checkAttributes({QStringLiteral("zoom"), QStringLiteral("maximised")});
    ReportTemplate::Preview preview;
    const QString zoom = text(QStringLiteral("zoom"), QStringLiteral("page-width"));
    if (zoom == QLatin1String("page-width")) {
        preview.zoom = ReportTemplate::Preview::Zoom::PageWidth;
    } else if (zoom == QLatin1String("whole-page")) {
        preview.zoom = ReportTemplate::Preview::Zoom::WholePage;
    } else {
        bool ok = false;
        // A bare integer is expected, so "150%" fails. If the check fails, the template keeps no
        // preview, because fail throws before the assignment below.
        preview.percent = zoom.toInt(&ok);
        if (!ok || preview.percent < 10 || preview.percent > 400)
            fail(QStringLiteral("zoom must be page-width, whole-page or a percentage from 10 to 400."));
        preview.zoom = ReportTemplate::Preview::Zoom::Percent;
    }
    preview.maximised = flag(QStringLiteral("maximised"), false);
    m_template.preview = preview;
    endEmptyElement();
}

void TemplateReader::readDefaultFont()
{
    checkAttributes({QStringLiteral("family"), QStringLiteral("size")});
    // The current default is both the fallback and what gets replaced, so each <font> changes only
    // what it names. Objects read earlier keep their own copy.
    m_font.family = text(QStringLiteral("family"), m_font.family);
    m_font.size = number(QStringLiteral("size"), m_font.size);
    if (m_font.size < 4 || m_font.size > 72)
        fail(QStringLiteral("a font size must be from 4 to 72 points."));
    endEmptyElement();
}

TemplateBand TemplateReader::readBand(bool child)
{
    TemplateBand band;
    if (child) {
        // A child band takes no type, name or data attributes, so its printOnFirstPage stays true.
        checkAttributes({QStringLiteral("height"), QStringLiteral("start-new-page"), QStringLiteral("allow-split")});
        band.type = TemplateBand::Type::Child;
    } else {
        checkAttributes({QStringLiteral("type"), QStringLiteral("height"), QStringLiteral("name"), QStringLiteral("group"),
                         QStringLiteral("condition"), QStringLiteral("dataset"), QStringLiteral("master-field"),
                         QStringLiteral("detail-field"), QStringLiteral("start-new-page"),
                         QStringLiteral("print-on-first-page"), QStringLiteral("allow-split")});
        const QString type = required(QStringLiteral("type"));
        if (!bandTypes().contains(type))
            fail(QStringLiteral("%1 is no band type.").arg(type));
        band.type = bandTypes().value(type);
    }
    band.height = requiredNumber(QStringLiteral("height"));
    // Zero is allowed, and so is a fractional height.
    if (band.height < 0)
        fail(QStringLiteral("a band's height cannot be negative."));
    band.startNewPage = flag(QStringLiteral("start-new-page"), false);
    band.allowSplit = flag(QStringLiteral("allow-split"), false);
    band.printOnFirstPage = flag(QStringLiteral("print-on-first-page"), true);
    switch (band.type) {
    case TemplateBand::Type::GroupHeader:
        band.name = required(QStringLiteral("name"));
        band.condition = TextTemplate::parse(required(QStringLiteral("condition")));
        break;
    case TemplateBand::Type::GroupFooter:
        band.name = required(QStringLiteral("group"));
        break;
    case TemplateBand::Type::MasterData:
        band.dataset = required(QStringLiteral("dataset"));
        break;
    case TemplateBand::Type::DetailData:
        band.dataset = required(QStringLiteral("dataset"));
        band.masterField = text(QStringLiteral("master-field"));
        band.detailField = text(QStringLiteral("detail-field"));
        // The two fields go together: either both name a link from master row to detail rows, or
        // both are empty.
        if (band.masterField.isEmpty() != band.detailField.isEmpty())
            fail(QStringLiteral("a detail-data band names both master-field and detail-field, or neither."));
        break;
    default:
        break;
    }

    // Nested <band> elements become child bands, and child bands may nest in turn. Every other
    // element is an object, and readObject refuses unknown names.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("band"))
            band.children.append(readBand(true));
        else
            band.objects.append(readObject());
    }
    return band;
}

void TemplateReader::placeBand(TemplateBand band)
{
    // The lambda moves the band into its slot, and a second band of the same type is refused.
    auto single = [&](std::optional<TemplateBand>& slot, const char* what) {
        if (slot)
            fail(QStringLiteral("the template has two %1 bands.").arg(QLatin1String(what)));
        slot = std::move(band);
    };
    switch (band.type) {
    case TemplateBand::Type::ReportTitle: single(m_template.reportTitle, "report-title"); break;
    case TemplateBand::Type::PageHeader: single(m_template.pageHeader, "page-header"); break;
    case TemplateBand::Type::MasterData: single(m_template.masterData, "master-data"); break;
    case TemplateBand::Type::DetailData: single(m_template.detailData, "detail-data"); break;
    case TemplateBand::Type::Summary: single(m_template.summary, "summary"); break;
    case TemplateBand::Type::PageFooter: single(m_template.pageFooter, "page-footer"); break;
    case TemplateBand::Type::GroupHeader:
        // groupLevel compares names case-insensitively, so "Region" and "region" are taken as the
        // same group.
        if (m_template.groupLevel(band.name) >= 0)
            fail(QStringLiteral("two groups are named %1.").arg(band.name));
        // Groups are appended in file order, which makes the first header in the file the
        // outermost group.
        m_template.groups.append({std::move(band), std::nullopt});
        break;
    case TemplateBand::Type::GroupFooter: {
        // A footer finds its group by name, so the header must come earlier in the file.
        const int level = m_template.groupLevel(band.name);
        if (level < 0)
            fail(QStringLiteral("the group footer of %1 comes before a group header of that name.").arg(band.name));
        if (m_template.groups[level].footer)
            fail(QStringLiteral("the group %1 has two footers.").arg(band.name));
        m_template.groups[level].footer = std::move(band);
        break;
    }
    case TemplateBand::Type::Child:
        // A top-level band is never of type Child, since bandTypes has no entry for it.
        break;
    }
}

TemplateObject TemplateReader::readObject()
{
    // These sets are built once and shared by every call.
    static const QSet<QString> boxAttributes{QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"),
                                             QStringLiteral("height"), QStringLiteral("visible")};
    static const QSet<QString> textAttributes = boxAttributes
        + QSet<QString>{QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("font-family"), QStringLiteral("font-size"),
                        QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("color"),
                        QStringLiteral("fill"), QStringLiteral("border"), QStringLiteral("line-width"), QStringLiteral("wrap"),
                        QStringLiteral("grow"), QStringLiteral("padding"), QStringLiteral("format"), QStringLiteral("pattern")};

    TemplateObject object;
    // Every object starts with the current default font, whatever its kind.
    object.font = m_font;
    const auto element = m_xml.name().toString();
    if (element == QLatin1String("text") || element == QLatin1String("rich")) {
        object.kind = element == QLatin1String("text") ? TemplateObject::Kind::Text : TemplateObject::Kind::RichText;
        checkAttributes(textAttributes);
        readBox(object);
        readTextStyle(object);
        readVisible(object);
        // readElementText consumes the end tag, which is why this branch returns without
        // endEmptyElement. A nested element sets a stream error, and read reports it.
        const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // Plain text drops the file's indentation line by line, while rich text is only trimmed so
        // its markup stays whole.
        object.text = TextTemplate::parse(object.kind == TemplateObject::Kind::Text ? plainText(content) : content.trimmed());
        return object;
    }
    if (element == QLatin1String("line")) {
        checkAttributes({QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
                         QStringLiteral("line-width"), QStringLiteral("color"), QStringLiteral("visible")});
        object.kind = TemplateObject::Kind::Line;
        object.line = QLineF(requiredNumber(QStringLiteral("x1")), requiredNumber(QStringLiteral("y1")),
                             requiredNumber(QStringLiteral("x2")), requiredNumber(QStringLiteral("y2")));
        // The bounding box of the two end points: a line from (50, 10) to (20, 10) gets the
        // rectangle (20, 10) with width 30 and height 0.
        object.rect = QRectF(object.line.p1(), object.line.p2()).normalized();
        object.penWidth = number(QStringLiteral("line-width"), 0.2);
        object.color = color(QStringLiteral("color"), Qt::black);
        readVisible(object);
    } else if (element == QLatin1String("rect")) {
        checkAttributes(boxAttributes + QSet<QString>{QStringLiteral("line-width"), QStringLiteral("fill"), QStringLiteral("color")});
        object.kind = TemplateObject::Kind::Rect;
        readBox(object);
        object.penWidth = number(QStringLiteral("line-width"), 0.2);
        // Without a fill attribute, fill is left as an invalid QColor.
        object.fill = color(QStringLiteral("fill"), QColor());
        object.color = color(QStringLiteral("color"), Qt::black);
        readVisible(object);
    } else if (element == QLatin1String("picture")) {
        checkAttributes(boxAttributes + QSet<QString>{QStringLiteral("source"), QStringLiteral("file")});
        object.kind = TemplateObject::Kind::Picture;
        readBox(object);
        readVisible(object);
        // Exactly one of source and file is accepted; having both or neither is refused.
        if (has(QStringLiteral("source")) == has(QStringLiteral("file")))
            fail(QStringLiteral("a picture takes either a source expression or a file."));
        if (has(QStringLiteral("source"))) {
            object.text = TextTemplate::parse(text(QStringLiteral("source")));
            if (!object.text.soleExpression())
                fail(QStringLiteral("a picture's source must be one expression, such as [MasterData.\"logo\"]."));
        } else {
            // The file name is resolved against the template's folder, and the image is loaded
            // now, while the template is read.
            const QString path = QDir(m_folder).filePath(text(QStringLiteral("file")));
            if (!object.image.load(path))
                fail(QStringLiteral("the picture %1 cannot be read.").arg(path));
        }
    } else {
        fail(QStringLiteral("<%1> is no object of a band (text, rich, line, rect, picture, band).").arg(element));
    }
    endEmptyElement();
    return object;
}

void TemplateReader::readBox(TemplateObject& object)
{
    object.rect = QRectF(requiredNumber(QStringLiteral("left")), requiredNumber(QStringLiteral("top")),
                         requiredNumber(QStringLiteral("width")), requiredNumber(QStringLiteral("height")));
    // Zero height is accepted, but zero or negative width is not.
    if (object.rect.width() <= 0 || object.rect.height() < 0)
        fail(QStringLiteral("an object needs a width above 0 and a height of 0 or more."));
}

void TemplateReader::readVisible(TemplateObject& object)
{
    if (has(QStringLiteral("visible")))
        object.visible = TextTemplate::parse(text(QStringLiteral("visible")));
}

void TemplateReader::readTextStyle(TemplateObject& object)
{
    static const QHash<QString, Qt::Alignment> horizontal{{QStringLiteral("left"), Qt::AlignLeft},
                                                          {QStringLiteral("center"), Qt::AlignHCenter},
                                                          {QStringLiteral("right"), Qt::AlignRight}};
    static const QHash<QString, Qt::Alignment> vertical{{QStringLiteral("top"), Qt::AlignTop},
                                                        {QStringLiteral("middle"), Qt::AlignVCenter},
                                                        {QStringLiteral("bottom"), Qt::AlignBottom}};
    const QString h = text(QStringLiteral("align"), QStringLiteral("left"));
    const QString v = text(QStringLiteral("valign"), QStringLiteral("top"));
    // Keywords are case-sensitive; the chosen horizontal and vertical flags are combined.
    if (!horizontal.contains(h) || !vertical.contains(v))
        fail(QStringLiteral("align must be left, center or right and valign top, middle or bottom."));
    object.alignment = horizontal.value(h) | vertical.value(v);

    object.font.family = text(QStringLiteral("font-family"), object.font.family);
    object.font.size = number(QStringLiteral("font-size"), object.font.size);
    // The size range is checked after any font-size override, so an out-of-range default font is
    // caught here too.
    if (object.font.size < 4 || object.font.size > 72)
        fail(QStringLiteral("a font size must be from 4 to 72 points."));
    // Bold, italic and underline default to false on every object, whatever the current default
    // font holds.
    object.font.bold = flag(QStringLiteral("bold"), false);
    object.font.italic = flag(QStringLiteral("italic"), false);
    object.font.underline = flag(QStringLiteral("underline"), false);
    object.color = color(QStringLiteral("color"), Qt::black);
    object.fill = color(QStringLiteral("fill"), QColor());
    object.penWidth = number(QStringLiteral("line-width"), 0.2);
    object.wordWrap = flag(QStringLiteral("wrap"), true);
    object.canGrow = flag(QStringLiteral("grow"), false);
    object.padding = number(QStringLiteral("padding"), 0.5);
    object.format = ValueFormat::parse(text(QStringLiteral("format")), text(QStringLiteral("pattern")));

    static const QHash<QString, int> sides{{QStringLiteral("left"), DisplayItem::Left}, {QStringLiteral("top"), DisplayItem::Top},
                                           {QStringLiteral("right"), DisplayItem::Right}, {QStringLiteral("bottom"), DisplayItem::Bottom},
                                           {QStringLiteral("all"), DisplayItem::Left | DisplayItem::Top | DisplayItem::Right | DisplayItem::Bottom}};
    // The value is a list of sides separated by spaces, whose flags are OR'ed together. "top
    // bottom" gives Top|Bottom, "all" gives all four sides, and repeating a side changes nothing.
    for (const QString& side : text(QStringLiteral("border")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!sides.contains(side))
            fail(QStringLiteral("%1 is no border side (left, top, right, bottom, all).").arg(side));
        object.borders |= sides.value(side);
    }
}

// A text's lines as written, without the indentation of the file.
QString TemplateReader::plainText(const QString& content)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    // Only leading and trailing blank lines are dropped; blank lines in the middle stay. For
    // example, "\n    Total:\n    [x]\n  " gives "Total:\n[x]".
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

void TemplateReader::collectAggregates()
{
    // Single bands are visited with their own type as context and no group level.
    for (std::optional<TemplateBand>* band : {&m_template.reportTitle, &m_template.pageHeader, &m_template.masterData,
                                              &m_template.detailData, &m_template.summary, &m_template.pageFooter})
        if (*band)
            visitBand(**band, (*band)->type, -1);
    // Groups are visited by their index, and that index becomes the group level their footer
    // totals use.
    for (int level = 0; level < m_template.groups.size(); ++level) {
        ReportTemplate::Group& group = m_template.groups[level];
        // A group's condition decides where groups break, so it may not hold an aggregate.
        for (Expression* e : group.header.condition.expressions())
            if (e->isAggregate())
                fail(QStringLiteral("a group condition cannot add up rows: [%1].").arg(e->source));
        visitBand(group.header, TemplateBand::Type::GroupHeader, level);
        if (group.footer)
            visitBand(*group.footer, TemplateBand::Type::GroupFooter, level);
    }
}

void TemplateReader::visitBand(TemplateBand& band, TemplateBand::Type context, int groupLevel)
{
    // Aggregates are looked for in both an object's text and its visible condition.
    for (TemplateObject& object : band.objects) {
        QList<Expression*> expressions = object.text.expressions();
        if (object.visible)
            expressions += object.visible->expressions();
        for (Expression* e : expressions)
            if (e->isAggregate())
                e->aggregate = addAggregate(*e, context, groupLevel);
    }
    for (TemplateBand& child : band.children)
        visitBand(child, context, groupLevel);
}

int TemplateReader::addAggregate(const Expression& e, TemplateBand::Type context, int groupLevel)
{
    auto isDataDataset = [&](const std::optional<TemplateBand>& band) {
        return band && band->dataset.compare(e.dataset, Qt::CaseInsensitive) == 0;
    };
    // The dataset, compared case-insensitively, must be the one a master-data or detail-data band
    // prints.
    if (!isDataDataset(m_template.masterData) && !isDataDataset(m_template.detailData))
        fail(QStringLiteral("[%1] adds up %2, which no master-data or detail-data band prints.").arg(e.source, e.dataset));
    ReportTemplate::Aggregate a;
    a.count = e.kind == Expression::Kind::Count;
    a.dataset = e.dataset;
    a.field = e.field;
    // A running sum may stand anywhere. It resets with the group it names, or covers the whole
    // report when it names none.
    if (e.kind == Expression::Kind::RunningSum) {
        a.groupLevel = e.group.isEmpty() ? -1 : m_template.groupLevel(e.group);
        if (!e.group.isEmpty() && a.groupLevel < 0)
            fail(QStringLiteral("[%1] names the group %2, which the template does not have.").arg(e.source, e.group));
    } else if (context == TemplateBand::Type::GroupFooter) {
        a.groupLevel = groupLevel;
    } else if (context == TemplateBand::Type::Summary) {
        a.groupLevel = -1;
    } else {
        fail(QStringLiteral("[%1] stands outside a group footer or the summary, where no total is known; "
                            "use RUNNINGSUM for a total so far.").arg(e.source));
    }
    m_template.aggregates.append(a);
    // The new aggregate's index is its position in the list.
    return int(m_template.aggregates.size()) - 1;
}

ReportTemplate TemplateReader::readFile(const QString& fileName)
{
    QFile file(fileName);
    // This error is raised outside the try below, so it does not get the template-file wrapper.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot open file \"%1\".").arg(fileName));
    // The whole file is decoded as UTF-8 before parsing.
    const QString xml = QString::fromUtf8(file.readAll());
    try {
        // The name is the file name without its last suffix, so "sales.report.xml" gives
        // "sales.report". The folder is the absolute directory that picture files are looked up
        // in.
        ReportTemplate t = readText(xml, QFileInfo(fileName).completeBaseName(), QFileInfo(fileName).absolutePath());
        t.fileName = fileName;
        return t;
    } catch (const ReportError& e) {
        // Errors from parsing get the file name in front of their message.
        throw ReportError(QStringLiteral("The report template %1 cannot be read.\n%2").arg(fileName, e.message()));
    }
}

ReportTemplate TemplateReader::readText(const QString& xml, const QString& name, const QString& folder)
{
    // A new reader is made for each template and read once.
    return TemplateReader(xml, name, folder).read();
}
