/*
 * Builds export text in a QString buffer, one item at a time, and writes it to the device as
 * UTF-8. Writes happen once the buffer passes FlushChars at the end of a row or heading, and again
 * in finish. Callers go beginRow, then one add call per column, then endRow; startItem puts the
 * separator or tab between items, and m_column tracks the position that addValue and fixed-length
 * widths depend on. A failed write only sets m_failed, which finish reports.
 */
#include "platform/report/ExportWriter.h"

#include <QIODevice>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The buffer is flushed only between rows, so it may grow past this by one row; the 4096 extra
// reserved characters absorb most such overshoots.
constexpr qsizetype FlushChars = 1 << 16;

const QLatin1StringView Eol("\r\n");

// At most width units of text, cut between whole characters: a surrogate pair, a
// letter with its combining marks and an emoji sequence are kept or dropped whole.
QStringView wholeCharactersLeft(QStringView text, qsizetype width)
{
    if (text.size() <= width)
        return text;
    if (width <= 0)
        return text.left(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(width);
    if (finder.isAtBoundary())
        return text.left(width);
    return text.left(std::max<qsizetype>(0, finder.toPreviousBoundary()));
}

} // namespace

QString ExportOptions::separator() const
{
    switch (format) {
    case ExportFormat::CommaDelimited: return QStringLiteral(",");
    case ExportFormat::TabDelimited: return QStringLiteral("\t");
    case ExportFormat::CharacterDelimited: return fieldDelimiter;
    // Rich text and fixed length have no separator; startItem does not use it for them.
    default: return QString();
    }
}

int ExportColumn::fixedWidth() const
{
    switch (type) {
    case FieldType::Text: return size;
    case FieldType::Integer:
    case FieldType::Number: return 6;
    case FieldType::Currency:
    case FieldType::Date: return 10;
    case FieldType::Boolean: return 5;
    }
    // Reached only for a type value outside the enumerators.
    return size;
}

QString exportExtension(ExportFormat format)
{
    return format == ExportFormat::RichText ? QStringLiteral(".rtf") : QStringLiteral(".txt");
}

ExportWriter::ExportWriter(QIODevice &device, const ExportOptions &options, const QList<ExportColumn> &columns,
                           const QString &title)
    : m_device(device)
    , m_options(options)
    , m_columns(columns)
    , m_title(title)
    , m_separator(options.separator())
{
    m_buffer.reserve(FlushChars + 4096);
    if (m_options.format != ExportFormat::RichText)
        return;
    // Landscape paper when the columns reach past a portrait page's printable width.
    int right = 0;
    for (const ExportColumn &c : m_columns)
        right = std::max(right, c.x + c.width);
    // A layout whose rightmost edge passes 12240 - 720 twips gets the landscape paper lines.
    const bool landscape = right > 12240 - 720;
    line(u"{\\rtf1\\ansi\\ansicpg1252\\deff0");
    line(u"{\\fonttbl{\\f0\\fswiss Arial;}}");
    line(landscape ? QStringLiteral("\\paperw15840\\paperh12240\\landscape\\margl360\\margr360\\margt720\\margb720")
                   : QStringLiteral("\\paperw12240\\paperh15840\\margl360\\margr360\\margt720\\margb720"));
    m_buffer += QLatin1StringView("{\\header\\pard\\qc\\f0\\fs24\\b ");
    putEscapedRtf(m_title);
    line(u"\\b0\\par}");
    line(u"{\\footer\\pard\\qc\\f0\\fs20 Page \\chpgn\\par}");
}

void ExportWriter::line(QStringView text)
{
    m_buffer += text;
    m_buffer += Eol;
}

void ExportWriter::writeHeading(const QStringList &headings)
{
    // Headings exist only in the delimited formats. Each one is always enclosed, with any string
    // delimiter inside doubled.
    if (!m_options.isDelimited())
        return;
    beginRow();
    for (const QString &h : headings) {
        startItem();
        m_buffer += m_options.stringDelimiter;
        appendClean(
            QString(h).replace(m_options.stringDelimiter, m_options.stringDelimiter + m_options.stringDelimiter));
        m_buffer += m_options.stringDelimiter;
    }
    m_buffer += Eol; // not a data row: the count stays
    m_column = 0;
    flushIfFull();
}

void ExportWriter::beginRow()
{
    m_column = 0;
    if (m_options.format == ExportFormat::RichText) {
        m_buffer += QLatin1StringView("\\pard\\f0\\fs20");
        for (int i = 1; i < m_columns.size(); ++i)
            m_buffer += QStringLiteral("\\tx%1").arg(m_columns[i].x);
        // Tab stops are set at the positions of columns 1 onward; column 0's position becomes the
        // left indent instead of a stop.
        m_buffer += QStringLiteral("\\li%1 ").arg(m_columns.isEmpty() ? 0 : m_columns[0].x);
    }
}

void ExportWriter::startItem()
{
    if (m_column > 0) {
        // Fixed length gets no separator, because padding to width keeps the columns aligned.
        if (m_options.isDelimited())
            m_buffer += m_separator;
        else if (m_options.format == ExportFormat::RichText)
            m_buffer += QLatin1StringView("\\tab ");
    }
    ++m_column;
}

void ExportWriter::appendClean(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A CR LF pair becomes one blank, while a lone CR or LF becomes one blank each.
        if (c == u'\r') {
            m_buffer += u' ';
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            m_buffer += u' ';
        } else {
            m_buffer += c;
        }
    }
}

void ExportWriter::putEscapedRtf(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            m_buffer += u' ';
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\t') {
            m_buffer += u' ';
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            m_buffer += u'\\';
            m_buffer += QChar(c);
        } else if (c < 0x20) {
            m_buffer += u' ';
        } else if (c < 0x80) {
            m_buffer += QChar(c);
        } else {
            // Signed 16-bit code unit, then the ASCII stand-in for readers without Unicode.
            m_buffer += QStringLiteral("\\u%1?").arg(int(qint16(c)));
        }
    }
}

void ExportWriter::putBare(QStringView text, bool alignRight)
{
    startItem();
    switch (m_options.format) {
    case ExportFormat::RichText: putEscapedRtf(text); break;
    case ExportFormat::FixedLength: {
        // m_column was already advanced by startItem, so the width is that of column m_column - 1.
        // Items beyond the declared columns take their own length and get no padding.
        const int width = m_column - 1 < m_columns.size() ? m_columns[m_column - 1].fixedWidth() : int(text.size());
        // Text is cut to its width between whole characters, the rest padded; a number never
        // is (a lost digit is a wrong value).
        const QStringView cut = alignRight ? text : wholeCharactersLeft(text, width);
        // Example: width 6 and "42" right-aligned give four blanks, then "42"; width 5 and "Hello
        // world" give "Hello".
        const qsizetype pad = std::max<qsizetype>(0, width - cut.size());
        if (alignRight)
            m_buffer += QString(pad, u' ');
        appendClean(cut);
        if (!alignRight)
            m_buffer += QString(pad, u' ');
        break;
    }
    default: appendClean(text); break;
    }
}

void ExportWriter::addNull()
{
    putBare(QStringView(), false);
}

void ExportWriter::addText(QStringView text)
{
    if (!m_options.isDelimited()) {
        putBare(text, false);
        return;
    }
    startItem();
    const QString &q = m_options.stringDelimiter;
    m_buffer += q;
    // An empty delimiter, or text without it, goes in directly. Otherwise the text is copied into
    // the reused m_item and the delimiter is doubled: with ", say "hi" is written as "say ""hi""".
    if (q.isEmpty() || !text.contains(q)) {
        appendClean(text);
    } else {
        m_item = text.toString();
        m_item.replace(q, q + q);
        appendClean(m_item);
    }
    m_buffer += q;
}

void ExportWriter::addInteger(qint64 value)
{
    putBare(QString::number(value), true);
}

void ExportWriter::addNumber(double value)
{
    putBare(ReportValue::text(FieldType::Number, value), true);
}

void ExportWriter::addCurrency(qint64 units)
{
    putBare(ReportValue::currencyText(units), true);
}

void ExportWriter::addDate(QStringView iso)
{
    // Only the first 10 characters, the date part of an ISO string, are written.
    putBare(iso.left(10), false);
}

void ExportWriter::addBoolean(bool value)
{
    putBare(value ? QStringView(u"True") : QStringView(u"False"), false);
}

void ExportWriter::addValue(const QVariant &value)
{
    // startItem has not run yet, so m_column is the index of the column this value fills. Values
    // past the declared columns are treated as text.
    const FieldType type = m_column < m_columns.size() ? m_columns[m_column].type : FieldType::Text;
    if (value.isNull()) {
        addNull();
        return;
    }
    switch (type) {
    case FieldType::Text: addText(value.toString()); break;
    case FieldType::Integer: addInteger(value.toLongLong()); break;
    case FieldType::Number: addNumber(value.toDouble()); break;
    case FieldType::Currency: addCurrency(ReportValue::currencyUnits(value)); break;
    case FieldType::Date: addDate(ReportValue::dateText(value)); break;
    case FieldType::Boolean: addBoolean(value.toBool()); break;
    }
}

void ExportWriter::endRow()
{
    if (m_options.format == ExportFormat::RichText)
        m_buffer += QLatin1StringView("\\par");
    m_buffer += Eol;
    // Only data rows are counted; the heading line is not.
    ++m_rows;
    flushIfFull();
}

void ExportWriter::flushIfFull()
{
    if (m_buffer.size() < FlushChars)
        return;
    const QByteArray bytes = m_buffer.toUtf8();
    if (m_device.write(bytes) != bytes.size())
        m_failed = true;
    // m_failed stays set once a write is short, so finish reports a failure from any earlier
    // flush.
    m_buffer.resize(0); // keeps the room
}

bool ExportWriter::finish()
{
    // Rich text needs the closing brace that matches the opening group written in the constructor.
    if (m_options.format == ExportFormat::RichText)
        line(u"}");
    const QByteArray bytes = m_buffer.toUtf8();
    if (m_device.write(bytes) != bytes.size())
        m_failed = true;
    m_buffer.resize(0); // keeps the room
    return !m_failed;
}
