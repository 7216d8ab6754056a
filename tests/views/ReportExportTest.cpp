// Export of built reports: golden bytes per format, the heading line of the "All" reports,
// destination rules and the settings stored after success.
#include "tests/views/ReportTestCatalogue.h"
#include "platform/dao/Recordset.h"
#include "views/reports/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One disc with three tracks: a Null title, "Café" and a title holding every delimiter.
class ThreeTracks
{
public:
    ThreeTracks()
        : fx(CatalogueFixture::Layout::Upgraded)
    {
        fx.addDisc(QStringLiteral("Mix"));
        fx.addTrack(QStringLiteral("Mix"), 1, QStringLiteral("x"), 4, 5);
        fx.addTrack(QStringLiteral("Mix"), 2, QStringLiteral("Café"), 3, 10);
        fx.addTrack(QStringLiteral("Mix"), 3, QStringLiteral("Say \"Hi\", it's; go"), 0, 59);
        // A Null title becomes an empty field between two delimiters in the delimited formats
        // (",1,,4"), 65 blanks in fixed length and nothing between two \tab in rich text.
        fx.database()->execute(QStringLiteral("UPDATE [Tracks] SET [Track Title] = NULL WHERE [Track Number] = 1"));
        // Only track 2 is bypassed, so its row ends in True and the other two rows end in False.
        fx.database()->execute(QStringLiteral("UPDATE [Tracks] SET [Bypass] = 1 WHERE [Track Number] = 2"));
        // The builders read rows through this state, so it must point at the fixture's database
        // before any build.
        state.CatalogueDb = fx.database();
    }
    CatalogueFixture fx;
    AppState state;
};

// Returns the marker "<missing>" when the file cannot be opened, so a failed write shows up as a
// readable mismatch against the expected bytes instead of an empty string.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every field other than the format and the two delimiters keeps its ExportOptions default; the
// defaults here are a comma and a double quote.
ExportOptions options(ExportFormat format, const QString &field = QStringLiteral(","),
                      const QString &string = QStringLiteral("\""))
{
    ExportOptions o;
    o.format = format;
    o.fieldDelimiter = field;
    o.stringDelimiter = string;
    return o;
}

// Builds the space padding for the fixed-length golden rows.
std::string blanks(int n)
{
    return std::string(std::size_t(n), ' ');
}

TEST(ReportExportTest, allTracksGoldenBytesInEveryFormat)
{
    ThreeTracks t;
    // One build is exported once per format, so any difference between the cases comes from the
    // writer alone.
    const BuiltReport built = ReportBuilders::build(ReportId::AllTracks, t.state);
    struct Case
    {
        ExportOptions options;
        std::string bytes;
        const char *message;
    };
    const std::string withHeading = " records exported successfully (with heading information).";
    const Case cases[] = {
        {options(ExportFormat::CommaDelimited),
         "\"CD Title\",\"Track Number\",\"Track Title\",\"Minutes\",\"Seconds\",\"Bypass Track\"\r\n"
         "\"Mix\",1,,4,5,False\r\n"
         "\"Mix\",2,\"Caf\xc3\xa9\",3,10,True\r\n"
         "\"Mix\",3,\"Say \"\"Hi\"\", it's; go\",0,59,False\r\n",
         "3 records exported successfully (with heading information)."},
        {options(ExportFormat::TabDelimited),
         "\"CD Title\"\t\"Track Number\"\t\"Track Title\"\t\"Minutes\"\t\"Seconds\"\t\"Bypass Track\"\r\n"
         "\"Mix\"\t1\t\t4\t5\tFalse\r\n"
         "\"Mix\"\t2\t\"Caf\xc3\xa9\"\t3\t10\tTrue\r\n"
         "\"Mix\"\t3\t\"Say \"\"Hi\"\", it's; go\"\t0\t59\tFalse\r\n",
         "3 records exported successfully (with heading information)."},
        {options(ExportFormat::CharacterDelimited, ";", "'"),
         "'CD Title';'Track Number';'Track Title';'Minutes';'Seconds';'Bypass Track'\r\n"
         "'Mix';1;;4;5;False\r\n"
         "'Mix';2;'Caf\xc3\xa9';3;10;True\r\n"
         "'Mix';3;'Say \"Hi\", it''s; go';0;59;False\r\n",
         "3 records exported successfully (with heading information)."},
        {options(ExportFormat::FixedLength),
         "Mix" + blanks(47) + "     1" + blanks(65) + "     4     5False\r\n" + "Mix" + blanks(47) + "     2" +
             "Caf\xc3\xa9" + blanks(61) + "     3    10True \r\n" + "Mix" + blanks(47) + "     3" +
             "Say \"Hi\", it's; go" + blanks(65 - 18) + "     0    59False\r\n",
         "3 records exported successfully."},
        {options(ExportFormat::RichText),
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
         "{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
         "\\paperw15840\\paperh12240\\landscape\\margl360\\margr360\\margt720\\margb720\r\n"
         "{\\header\\pard\\qc\\f0\\fs24\\b All Tracks\\b0\\par}\r\n"
         "{\\footer\\pard\\qc\\f0\\fs20 Page \\chpgn\\par}\r\n"
         "\\pard\\f0\\fs20\\tx5880\\tx6600\\tx13245\\tx13695\\tx14280\\li0 Mix\\tab 1\\tab \\tab 4\\tab 5\\tab "
         "False\\par\r\n"
         "\\pard\\f0\\fs20\\tx5880\\tx6600\\tx13245\\tx13695\\tx14280\\li0 Mix\\tab 2\\tab Caf\\u233?\\tab 3\\tab "
         "10\\tab True\\par\r\n"
         "\\pard\\f0\\fs20\\tx5880\\tx6600\\tx13245\\tx13695\\tx14280\\li0 Mix\\tab 3\\tab Say \"Hi\", it's; go\\tab "
         "0\\tab 59\\tab False\\par\r\n"
         "}\r\n",
         "3 records exported successfully."},
    };
    // Each case writes into its own temporary folder, with the file extension that belongs to its
    // format.
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out") + exportExtension(c.options.format));
        const ExportOutcome out = ReportExport::writeFile(built, c.options, path);
        EXPECT_EQ(out.result, ExportOutcome::Result::Exported) << out.message.toStdString();
        // The format number is streamed so that a mismatch names the case that failed.
        EXPECT_EQ(readAll(path).toStdString(), c.bytes) << int(c.options.format);
        EXPECT_EQ(out.message.toStdString(), c.message);
    }
}

TEST(ReportExportTest, headingLineOnlyForAllReportsInDelimitedFormats)
{
    ReportTestCatalogue c;
    struct Report
    {
        ReportId id;
        const char *heading; // comma-delimited heading line; "" for none
    };
    // Only the All reports carry a heading line. CDs and Songs give "" so that no first line is
    // expected to match for them.
    const Report reports[] = {
        {ReportId::AllArtists, "\"Artist\",\"First Name\",\"Last Name\",\"Group\",\"Display Artist\""},
        {ReportId::AllCDs, "\"CD Title\",\"Artist\",\"Music Style\",\"CD Player Display\",\"Magazine\",\"Slot\","
                           "\"Purchase Price\",\"Purchase Date\",\"Play List\""},
        {ReportId::AllMagazines, "\"Magazine\",\"Slots\""},
        {ReportId::AllStyles, "\"Music Style\""},
        {ReportId::AllTracks, "\"CD Title\",\"Track Number\",\"Track Title\",\"Minutes\",\"Seconds\",\"Bypass Track\""},
        {ReportId::CDs, ""},
        {ReportId::Songs, ""},
    };
    const ExportFormat formats[] = {ExportFormat::CommaDelimited, ExportFormat::TabDelimited,
                                    ExportFormat::CharacterDelimited, ExportFormat::RichText,
                                    ExportFormat::FixedLength};
    for (const Report &r : reports) {
        const BuiltReport built = ReportBuilders::build(r.id, c.state);
        for (ExportFormat f : formats) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.txt"));
            const ExportOutcome out = ReportExport::writeFile(built, options(f, ",", "\""), path);
            ASSERT_EQ(out.result, ExportOutcome::Result::Exported);
            // A heading is expected only when the report has one (a non-empty C string) and the
            // format is one of the three delimited ones. With "," and "\"", CharacterDelimited
            // writes the same heading as CommaDelimited.
            const bool expectHeading = *r.heading && f != ExportFormat::RichText && f != ExportFormat::FixedLength;
            const QByteArray first = readAll(path).split('\n').first();
            QByteArray heading(r.heading);
            // The tab heading is derived from the comma one by swapping each "," between two
            // quoted names for a tab.
            if (f == ExportFormat::TabDelimited)
                heading.replace("\",\"", "\"\t\"");
            EXPECT_EQ(first == heading + "\r", expectHeading)
                << built.CurrentReport->title().toStdString() << " " << int(f) << ": " << first.toStdString();
            // The withHeading flag and the message suffix of the outcome must agree with what was
            // actually written to the file.
            EXPECT_EQ(out.withHeading, expectHeading);
            EXPECT_EQ(out.message.endsWith(QLatin1String("(with heading information).")), expectHeading);
        }
    }
}

TEST(ReportExportTest, printLayoutsExportTheirDetailLinesInReportOrder)
{
    ReportTestCatalogue c;
    struct Case
    {
        ReportId id;
        const char *bytes;
    };
    // For Mags, Zebra is absent because it sits in no magazine. Bach (slot 1) comes before Abbey
    // Road (slot 3) inside Mag A, and abba gold follows in Mag B. For Songs, Minutes and Track
    // Number stay bare, while the Seconds formula is written as quoted text such as ":05".
    const Case cases[] = {
        // Selection (no disc outside a magazine), groups, sort by slot; detail columns left to right.
        {ReportId::Mags, "1,\"Bach\",\"*Unknown Artist*\",\"Classical\"\r\n"
                         "3,\"Abbey Road\",\"Beatles, The\",\"Rock\"\r\n"
                         "1,\"abba gold\",\"ABBA\",\"Pop\"\r\n"},
        // Formulas export their text.
        {ReportId::Songs, "4,\":05\",1,\"Come Together\"\r\n"
                          "4,\":10\",2,\"Something\"\r\n"
                          "4,\":59\",3,\r\n"
                          "3,\":00\",1,\"Air\"\r\n"},
        // Magazines: the Slots number bare, a Null one empty.
        {ReportId::AllMagazines, "\"Magazine\",\"Slots\"\r\n\"Mag A\",\r\n\"Mag B\",12\r\n"},
        // An export layout without a sort keeps the order the table delivers.
        {ReportId::AllStyles, "\"Music Style\"\r\n"
                              "\"*Unknown Style*\"\r\n\"Rock\"\r\n\"Pop\"\r\n\"Classical\"\r\n"},
    };
    for (const Case &k : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        const BuiltReport built = ReportBuilders::build(k.id, c.state);
        // ASSERT ends the test if a write fails, so the byte comparison never runs against the
        // "<missing>" marker.
        ASSERT_EQ(ReportExport::writeFile(built, options(ExportFormat::CommaDelimited), path).result,
                  ExportOutcome::Result::Exported);
        EXPECT_EQ(readAll(path).toStdString(), k.bytes) << built.CurrentReport->title().toStdString();
    }
    // An export layout with a sort: rows sorted, letter case ignored.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cds.txt"));
    ReportExport::writeFile(ReportBuilders::build(ReportId::AllCDs, c.state), options(ExportFormat::CommaDelimited),
                            path);
    QStringList titles;
    // mid(1) drops the heading line, and the isEmpty check drops the empty piece that follows the
    // final '\n'. The first comma ends the quoted CD Title, since no title in this catalogue holds
    // a comma.
    for (const QByteArray &line : readAll(path).split('\n').mid(1))
        if (!line.isEmpty())
            titles << QString::fromUtf8(line.split(',').first());
    EXPECT_EQ(titles, QStringList({"\"abba gold\"", "\"Abbey Road\"", "\"Bach\"", "\"Zebra\""}));
}

// Records every path it is asked about and gives the same preset answer each time, so a test can
// check both whether confirmation was sought and what happens after a yes or a no.
class ScriptedQuestions : public ExportQuestions
{
public:
    bool confirmOverwrite(const QString &path) override
    {
        asked << path;
        return answer;
    }
    QStringList asked;
    bool answer = true;
};

TEST(ReportExportTest, relativeDestinationLandsInTheExportFolderAndSettingsAreStored)
{
    ThreeTracks t;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Export")); // created on first use
    const BuiltReport built = ReportBuilders::build(ReportId::AllStyles, t.state);
    ScriptedQuestions questions;
    ExportChoice choice;
    // "|" and "'" are one character each, short enough to be stored in Properties after the
    // export.
    choice.options = options(ExportFormat::CharacterDelimited, "|", "'");
    choice.destination = QStringLiteral("styles.txt");
    // The relative destination is resolved against the folder passed here, and that folder does
    // not exist until this export creates it.
    const ExportOutcome out = ReportExport::run(built, choice, folder, questions, t.fx.database());
    ASSERT_EQ(out.result, ExportOutcome::Result::Exported) << out.message.toStdString();
    EXPECT_EQ(out.path, QDir(folder).filePath(QStringLiteral("styles.txt")));
    EXPECT_TRUE(QFile::exists(out.path));
    // The file is new, so no overwrite question is asked.
    EXPECT_TRUE(questions.asked.isEmpty());

    // After a successful run, Properties holds the export folder and both delimiters.
    auto rs = t.fx.database()->openRecordset(QStringLiteral("Properties"));
    EXPECT_EQ(rs->value(QStringLiteral("Export Path")).toString(), folder);
    EXPECT_EQ(rs->value(QStringLiteral("Export Char")).toString(), "|");
    EXPECT_EQ(rs->value(QStringLiteral("Export String")).toString(), "'");
}

TEST(ReportExportTest, delimitersTooLongToStoreAreUsedButNotStored)
{
    ThreeTracks t;
    QTemporaryDir dir;
    const BuiltReport built = ReportBuilders::build(ReportId::AllStyles, t.state);
    auto properties = [&t] {
        auto rs = t.fx.database()->openRecordset(QStringLiteral("Properties"));
        return QStringList({rs->value(QStringLiteral("Export Path")).toString(),
                            rs->value(QStringLiteral("Export Char")).toString(),
                            rs->value(QStringLiteral("Export String")).toString()});
    };
    // Snapshot of the three stored settings, compared after the run to prove nothing was written.
    const QStringList before = properties();
    ScriptedQuestions questions;
    ExportChoice choice;
    // "||" is two characters, too long to store, yet the export still succeeds. AllStyles has a
    // single column, so the field delimiter never shows in the bytes.
    choice.options = options(ExportFormat::CharacterDelimited, "||", "\"");
    choice.destination = dir.filePath(QStringLiteral("s.txt"));
    const ExportOutcome out = ReportExport::run(built, choice, dir.path(), questions, t.fx.database());
    ASSERT_EQ(out.result, ExportOutcome::Result::Exported);
    EXPECT_EQ(readAll(choice.destination), "\"Music Style\"\r\n\"*Unknown Style*\"\r\n");
    // Export Path stays unchanged as well, even though the export itself succeeded.
    EXPECT_EQ(properties(), before);
}

TEST(ReportExportTest, existingTypedDestinationIsReplacedOnlyWhenConfirmed)
{
    ThreeTracks t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.txt"));
    const BuiltReport built = ReportBuilders::build(ReportId::AllStyles, t.state);
    struct Case
    {
        bool chosenInDialog;
        bool answer;
        bool asked;
        bool replaced;
    };
    // A typed destination that already exists is asked about, and the answer decides whether it is
    // replaced. A destination chosen in the dialog is replaced without a question from the runner.
    for (const Case c :
         {Case{false, false, true, false}, Case{false, true, true, true}, Case{true, false, false, true}}) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        ScriptedQuestions questions;
        questions.answer = c.answer;
        ExportChoice choice;
        choice.destination = path;
        choice.chosenInDialog = c.chosenInDialog;
        const ExportOutcome out = ReportExport::run(built, choice, dir.path(), questions, t.fx.database());
        EXPECT_EQ(!questions.asked.isEmpty(), c.asked);
        // A file that no longer reads "mine" is taken as replaced.
        EXPECT_EQ(readAll(path) != "mine", c.replaced);
        // Keeping the file is reported as Declined, not as Failed.
        EXPECT_EQ(out.result, c.replaced ? ExportOutcome::Result::Exported : ExportOutcome::Result::Declined);
    }
}

TEST(ReportExportTest, failedExportSaysWhyLeavesNoFileAndStoresNothing)
{
    ThreeTracks t;
    QTemporaryDir dir;
    const BuiltReport built = ReportBuilders::build(ReportId::AllTracks, t.state);
    auto before = t.fx.database()->openRecordset(QStringLiteral("Properties"))->value(QStringLiteral("Export Path"));
    ScriptedQuestions questions;
    ExportChoice choice;
    // The parent folder does not exist, so the file cannot be created.
    choice.destination = dir.filePath(QStringLiteral("no such folder/tracks.txt"));
    const ExportOutcome out =
        ReportExport::run(built, choice, dir.filePath(QStringLiteral("Export")), questions, t.fx.database());
    EXPECT_EQ(out.result, ExportOutcome::Result::Failed);
    // The message must carry a reason after the "Export failed. " prefix, not only the prefix
    // itself.
    EXPECT_TRUE(out.message.startsWith(QLatin1String("Export failed. "))) << out.message.toStdString();
    EXPECT_GT(out.message.size(), QStringLiteral("Export failed. ").size());
    EXPECT_FALSE(QFile::exists(choice.destination));
    // A failed run leaves the stored Export Path as it was.
    EXPECT_EQ(t.fx.database()->openRecordset(QStringLiteral("Properties"))->value(QStringLiteral("Export Path")),
              before);
}

TEST(ReportExportTest, proposedDestinationAndFolderSplit)
{
    // The proposed name is the folder, the report title and the extension of the format: .rtf for
    // rich text, .txt for fixed length.
    EXPECT_EQ(ReportExport::proposedDestination("/e", "All CDs", ExportFormat::RichText), "/e/All CDs.rtf");
    EXPECT_EQ(ReportExport::proposedDestination("/e", "All CDs", ExportFormat::FixedLength), "/e/All CDs.txt");
    // A relative name is joined to the folder and ".." is folded away. An absolute path is kept as
    // given.
    EXPECT_EQ(ReportExport::resolveDestination("x.txt", "/e"), "/e/x.txt");
    EXPECT_EQ(ReportExport::resolveDestination("../x.txt", "/e/f"), "/e/x.txt");
    EXPECT_EQ(ReportExport::resolveDestination("/a/x.txt", "/e"), "/a/x.txt");
    // The folder of an absolute path is its parent; a bare file name falls back to the given
    // folder.
    EXPECT_EQ(ReportExport::destFolder("/a/b/x.txt", "/e"), "/a/b");
    EXPECT_EQ(ReportExport::destFolder("x.txt", "/e"), "/e");
    // A stored value is returned as it is, while a Null one yields a default path ending in
    // "/Export".
    EXPECT_EQ(ReportExport::exportFolder(QStringLiteral("/stored")), "/stored");
    EXPECT_TRUE(ReportExport::exportFolder(QVariant()).endsWith(QLatin1String("/Export")));
}

} // namespace
