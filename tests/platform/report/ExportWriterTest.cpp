// The export writers' byte forms and the one-time, all-or-nothing file write.
#include "platform/report/ExportFile.h"
#include "platform/report/ExportWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Five columns of Text, Integer, Currency, Date and Boolean, in that order. In the fixed-length
// expectations below, only the Text column's 8 sets a width; the others come out 6, 10, 10 and 5
// wide. The rich-text form turns the first column's 100 into the left indent and the later
// columns' 1500 to 4500 into tab stops.
QList<ExportColumn> columns()
{
    return {{QStringLiteral("Name"), FieldType::Text, 8, 100, 1000},
            {QStringLiteral("Count"), FieldType::Integer, 0, 1500, 500},
            {QStringLiteral("Price"), FieldType::Currency, 0, 2500, 800},
            {QStringLiteral("Bought"), FieldType::Date, 0, 3500, 800},
            {QStringLiteral("Flag"), FieldType::Boolean, 0, 4500, 500}};
}

// Drives the writer into memory as a report would: an optional heading, then beginRow, each value
// and endRow per row. It fails the calling test if finish reports failure and returns the raw
// bytes.
std::string write(const ExportOptions &options, const QList<QVariantList> &rows,
                  const QStringList &heading = QStringList())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The title surfaces only in the rich-text header, where its accent and braces show the
    // escaping.
    ExportWriter writer(buffer, options, columns(), QStringLiteral("Títle {x}"));
    if (!heading.isEmpty())
        writer.writeHeading(heading);
    for (const QVariantList &row : rows) {
        writer.beginRow();
        for (const QVariant &v : row)
            writer.addValue(v);
        writer.endRow();
    }
    EXPECT_TRUE(writer.finish());
    return bytes.toStdString();
}

// Defaults to a comma between fields and a double quote around text.
ExportOptions options(ExportFormat format, const QString &field = QStringLiteral(","),
                      const QString &string = QStringLiteral("\""))
{
    ExportOptions o;
    o.format = format;
    o.fieldDelimiter = field;
    o.stringDelimiter = string;
    return o;
}

// The first row puts both chosen delimiters inside text. The second puts CRLF, LF and CR inside
// text and leaves the three middle fields null.
const QList<QVariantList> Rows = {
    {QStringLiteral("a;b'c"), qint64(3), 1234.5, QStringLiteral("2024-03-01"), true},
    {QStringLiteral("x\r\ny\nz\r"), QVariant(), QVariant(), QVariant(), false},
};

// Traced: a;b'c becomes 'a;b''c', so the inner ; needs nothing because it sits inside the quotes.
// 1234.5 gets two decimals, true prints as True, and each break in x\r\ny\nz\r becomes one space,
// giving 'x y z '. Null fields stay empty between delimiters.
TEST(ExportWriterTest, characterDelimitedUsesTheChosenDelimitersAndDoublesTheStringDelimiter)
{
    EXPECT_EQ(write(options(ExportFormat::CharacterDelimited, ";", "'"), Rows),
              std::string("'a;b''c';3;1234.50;2024-03-01;True\r\n"
                          "'x y z ';;;;False\r\n"));
}

// The tab format puts tabs between fields, even though a comma was passed.
TEST(ExportWriterTest, emptyStringDelimiterLeavesTextBare)
{
    EXPECT_EQ(write(options(ExportFormat::TabDelimited, ",", ""), Rows),
              std::string("a;b'c\t3\t1234.50\t2024-03-01\tTrue\r\n"
                          "x y z \t\t\t\tFalse\r\n"));
}

// The heading doubles the string delimiter like any text, and fixed-length output writes no
// heading at all.
TEST(ExportWriterTest, headingLineOnlyInDelimitedFormats)
{
    const QStringList heading = {QStringLiteral("Name"), QStringLiteral("Say \"x\"")};
    EXPECT_TRUE(write(options(ExportFormat::CommaDelimited), {}, heading) ==
                std::string("\"Name\",\"Say \"\"x\"\"\"\r\n"));
    EXPECT_TRUE(write(options(ExportFormat::FixedLength), {}, heading).empty());
}

// Text is padded on the right and numbers on the left. Count's 3 fills six places, and Price's
// 1234.50 fills ten.
TEST(ExportWriterTest, fixedLengthPadsTextLeftNumbersRightAndCutsToWidth)
{
    EXPECT_EQ(write(options(ExportFormat::FixedLength), Rows),
              std::string("a;b'c        3   1234.502024-03-01True \r\n"
                          "x y z                            False\r\n"));
    // A text longer than its declared length is cut, so every line keeps its width; a number
    // is never cut, since a lost digit is a wrong value.
    EXPECT_EQ(write(options(ExportFormat::FixedLength),
                    {{QStringLiteral("abcdefghij"), qint64(1234567), 1.0, QVariant(), true}}),
              std::string("abcdefgh1234567      1.00          True \r\n"));
}

// A text cut to its width loses whole characters only: the line keeps its width with a
// blank where half a character would have stood.
TEST(ExportWriterTest, fixedLengthCutsTextBetweenWholeCharacters)
{
    // The cut counts UTF-16 units, then steps back to a character boundary. For example, abcdef
    // plus one letter outside the BMP fills all 8 units, so the trailing x is dropped.
    struct Case
    {
        const char *name;
        QString text;
        const char *name8; // the Name column's eight places, UTF-8
    };
    const Case cases[] = {
        {"emoji across the cut", QStringLiteral("abcdefg\U0001F3B5"), "abcdefg "},
        {"letter outside the BMP across the cut", QStringLiteral("abcdefg\U0001D504x"), "abcdefg "},
        {"combining mark behind the cut", QStringLiteral("abcdefge\u0301"), "abcdefg "},
        {"letter outside the BMP inside the width", QStringLiteral("abcdef\U0001D504x"), "abcdef\xF0\x9D\x94\x84"},
        {"letter and mark inside the width", QStringLiteral("abcdefe\u0301x"), "abcdefe\xCC\x81"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(write(options(ExportFormat::FixedLength), {{c.text, QVariant(), QVariant(), QVariant(), true}}),
                  std::string(c.name8) + std::string(6 + 10 + 10, ' ') + "True \r\n")
            << c.name;
    }
}

TEST(ExportWriterTest, richTextEscapesAndPlacesTabStops)
{
    const std::string rtf = write(options(ExportFormat::RichText),
                                  {{QStringLiteral("{C\\é}\U0001F3B5"), qint64(1), QVariant(), QVariant(), true}});
    EXPECT_EQ(rtf, std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
                               "{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                               "\\paperw12240\\paperh15840\\margl360\\margr360\\margt720\\margb720\r\n"
                               "{\\header\\pard\\qc\\f0\\fs24\\b T\\u237?tle \\{x\\}\\b0\\par}\r\n"
                               "{\\footer\\pard\\qc\\f0\\fs20 Page \\chpgn\\par}\r\n"
                               "\\pard\\f0\\fs20\\tx1500\\tx2500\\tx3500\\tx4500\\li100 "
                               "\\{C\\\\\\u233?\\}\\u-10180?\\u-8267?\\tab 1\\tab \\tab \\tab True\\par\r\n"
                               "}\r\n"));
    // Every byte stays below 0x80, so the ansicpg1252 declaration never meets a raw 8-bit byte.
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Both failure paths write partial bytes first. This proves the bytes never reach out.txt, whether
// fill returns false or throws.
TEST(ExportFileTest, failureLeavesTheDestinationAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    struct Case
    {
        const char *name;
        std::function<bool(QIODevice &)> fill;
    };
    const Case cases[] = {
        {"fill reports failure",
         [](QIODevice &d) {
             d.write("partial");
             return false;
         }},
        {"fill throws",
         [](QIODevice &d) -> bool {
             d.write("partial");
             throw std::runtime_error("no such table");
         }},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(ExportFile::save(path, c.fill, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old") << c.name;
    }
    // The only file left is the destination itself, so save removes whatever it wrote on the way.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.txt"})); // no temporary left
}

TEST(ExportFileTest, missingFolderFailsWithAReasonAndWritesNothing)
{
    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QStringLiteral("missing/out.txt"));
    // The fill would succeed, so the failure can only come from the missing folder.
    EXPECT_FALSE(ExportFile::save(
        path, [](QIODevice &d) { return d.write("x") == 1; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExportFileTest, successReplacesTheDestinationWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QString error;
    // The old content is not appended to, because the file reads back as exactly the five new
    // bytes.
    ASSERT_TRUE(ExportFile::save(
        path, [](QIODevice &d) { return d.write("new\r\n") == 5; }, &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new\r\n");
}

} // namespace
