// Every source of the program past 600 lines says at its top why it is kept
// whole: a comment in its first lines with the words "Kept whole" and the
// reason. Anything else is split until each file has one job.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file is flagged only when it is past this many lines, so exactly 600 passes.
constexpr int MaxLines = 600;
constexpr int ReasonWithin = 12; // lines from the top

struct Measure
{
    int lines = 0;       // as wc -l counts them
    bool reason = false; // a comment among the first lines says "kept whole"
};

// Counts newline characters, so a last line without one is not counted. Looks for the words,
// ignoring case, in a comment among the first ReasonWithin lines. A file that cannot be opened
// yields zero lines and so is never flagged.
Measure measure(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    Measure m;
    m.lines = int(text.count('\n'));
    // The first 16 KiB is searched, and mid keeps only the lines a shorter file has.
    const QList<QByteArray> top = text.left(16 * 1024).split('\n').mid(0, ReasonWithin);
    for (const QByteArray &line : top) {
        const QByteArray t = line.trimmed();
        // A leading star matches the inner lines of a block comment. Words after code on a line do
        // not count, as the string-literal case shows.
        const bool comment = t.startsWith("//") || t.startsWith("/*") || t.startsWith('*');
        if (comment && t.toLower().contains("kept whole"))
            m.reason = true;
    }
    return m;
}

bool flagged(const Measure &m)
{
    return m.lines > MaxLines && !m.reason;
}

// Each generated line ends in a newline, so lines(n) measures exactly n.
QByteArray lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "int x" + QByteArray::number(i) + " = 0;\n";
    return text;
}

} // namespace

TEST(SourceFiles, theCheckFlagsLongFilesWithoutAReasonAtTheTop)
{
    const QByteArray reason = "// One class: ...; kept whole because its parts share one state.\n";
    const struct Case
    {
        const char *what;
        QByteArray text;
        bool flagged;
    } cases[] = {
        {"600 lines, no reason", lines(600), false},
        {"601 lines, no reason", lines(601), true},
        {"601 lines, reason at the top", reason + lines(600), false},
        {"a block comment's reason", "/*\n * Kept whole: one parser.\n */\n" + lines(600), false},
        {"reason below the top lines", lines(ReasonWithin) + reason + lines(600), true},
        {"the words outside a comment", "const char *s = \"kept whole\";\n" + lines(600), true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("Source.cpp"));
        QFile file(path);
        // Every case rewrites the same file with Truncate, so no earlier case's text can leak into
        // the next measure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(flagged(measure(path)), c.flagged) << c.what;
    }
}

TEST(SourceFiles, pastSixHundredLinesSayWhyTheyAreKeptWhole)
{
    const QStringList folders{"app",        "assign",   "BtnBar", "core",    "editing", "lookup",
                              "mainwindow", "platform", "player", "unicase", "views"};
    int files = 0;
    QStringList missing;
    for (const QString &folder : folders) {
        QDirIterator it(QStringLiteral(ORVAK_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            const Measure m = measure(path);
            if (flagged(m))
                missing
                    << QStringLiteral("%1 (%2 lines)").arg(path.mid(int(qstrlen(ORVAK_SOURCE_DIR)) + 1)).arg(m.lines);
        }
    }
    // Guards against a wrong source path, which would find no files and let the check pass with
    // nothing to examine.
    ASSERT_GT(files, 0) << "sources not found under " ORVAK_SOURCE_DIR;
    EXPECT_TRUE(missing.isEmpty()) << "Past " << MaxLines << " lines, with no comment in the first " << ReasonWithin
                                   << " lines saying why the file is kept whole (\"Kept whole because ...\"):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
