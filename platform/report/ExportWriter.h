#pragma once

#include "platform/report/ReportValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

class QIODevice;

// The export formats, by the codes the export dialog keeps with its entries.
enum class ExportFormat
{
    RichText = 4,
    CommaDelimited = 5,
    TabDelimited = 6,
    CharacterDelimited = 7,
    FixedLength = 8
};

struct ExportOptions
{
    ExportFormat format = ExportFormat::CommaDelimited;
    QString fieldDelimiter = QStringLiteral(",");   // the character format's field delimiter
    QString stringDelimiter = QStringLiteral("\""); // encloses text items in the delimited formats

    bool isDelimited() const
    {
        return format == ExportFormat::CommaDelimited || format == ExportFormat::TabDelimited ||
               format == ExportFormat::CharacterDelimited;
    }
    // The separator between items: "," / tab / the chosen delimiter.
    QString separator() const;
};

// One exported column: its kind, declared text length, and its place in the layout (twips).
struct ExportColumn
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    int x = 0;
    int width = 0;

    // Characters the column takes in a fixed-length file.
    int fixedWidth() const;
};

// Writes rows as an export file, streaming into a device: UTF-8 without byte order mark,
// CR LF after every line. Values arrive item by item in column order:
//   writer.beginRow(); writer.addText(u"Café"); writer.addNull(); ...; writer.endRow();
// Delimited: text between the string delimiters with that delimiter doubled inside; numbers,
// currency ("1234.50"), dates ("YYYY-MM-DD") and Booleans ("True"/"False") bare; Null empty.
// Fixed length: each item padded (or cut) to its column's width, text left, numbers right.
// Rich text: one paragraph per row, the items at tab stops at the layout's positions, the
// title in the page header and the page number in the footer; plain ASCII with \uN? escapes.
// In every format a CR or LF inside a value (a CR LF pair counts once) becomes a blank.
class ExportWriter
{
public:
    ExportWriter(QIODevice &device, const ExportOptions &options, const QList<ExportColumn> &columns,
                 const QString &title);

    // The line of column headings that delimited exports of the "All" reports start with.
    void writeHeading(const QStringList &headings);

    void beginRow();
    void addNull();
    void addText(QStringView text);
    void addInteger(qint64 value);
    void addNumber(double value);
    void addCurrency(qint64 tenThousandths);
    void addDate(QStringView isoDate);
    void addBoolean(bool value);
    // Any value, by its column's kind.
    void addValue(const QVariant &value);
    void endRow();

    // Writes the end of the file and the rest of the buffer; false when the device failed.
    bool finish();
    qint64 rows() const { return m_rows; }

private:
    void startItem();
    void putBare(QStringView text, bool alignRight);
    void putEscapedRtf(QStringView text);
    void appendClean(QStringView text); // CR/LF -> blank
    void flushIfFull();
    void line(QStringView text);

    QIODevice &m_device;
    ExportOptions m_options;
    QList<ExportColumn> m_columns;
    QString m_title;
    QString m_separator;
    QString m_buffer;
    QString m_item; // scratch for one item
    int m_column = 0;
    qint64 m_rows = 0;
    bool m_failed = false;
};

// Formats in the exported file's extension: ".rtf" for rich text, ".txt" for the others.
QString exportExtension(ExportFormat format);
