// The reply and entry readers and the command writers, without a network.
#include "platform/cddb/CddbProtocol.h"

#include <gtest/gtest.h>

namespace {

using CddbProtocol::parseReply;

// Splits at LF only, so CRLF cases keep the CR on each line. The empty piece after a final newline
// is dropped, so no blank line reaches the parser.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(CddbProtocol, queryCommandOfTheExampleDisc)
{
    const CddbToc toc{QStringLiteral("0D01A402"), {150, 13660}, 422};
    // The id is lowercased; then come the track count, each offset and the disc length in seconds.
    EXPECT_EQ(CddbProtocol::queryCommand(toc).toStdString(), "cddb query 0d01a402 2 150 13660 422");
}

TEST(CddbProtocol, queryCommandRefusesATableItCannotSend)
{
    const struct
    {
        const char *why;
        CddbToc toc;
    } cases[] = {
        {"disc id not hex", {QStringLiteral("0d01a4zz"), {150}, 422}},
        {"disc id short", {QStringLiteral("d01a402"), {150}, 422}},
        {"no tracks", {QStringLiteral("0d01a402"), {}, 422}},
        {"offsets not rising", {QStringLiteral("0d01a402"), {150, 150}, 422}},
        {"no length", {QStringLiteral("0d01a402"), {150}, 0}},
        {"length before the last track", {QStringLiteral("0d01a402"), {150, 13660}, 100}},
        {"100 tracks",
         {QStringLiteral("0d01a402"),
          [] {
              QList<int> o;
              // One hundred rising offsets, otherwise valid, so only the track count can be the
              // reason for refusal.
              for (int i = 0; i < 100; ++i)
                  o << 150 + i * 100;
              return o;
          }(),
          9999}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(CddbProtocol::queryCommand(c.toc).isEmpty()) << c.why;
}

TEST(CddbProtocol, everyWordOfTheRequestIsPercentEncoded)
{
    const QByteArray q =
        CddbProtocol::httpQuery(QStringLiteral("cddb read rock 0d01a402"), QStringLiteral("Ann Lee&x=1"),
                                QStringLiteral("localhost"), QStringLiteral("Orvak"), QStringLiteral("2.4"));
    // Words are joined with "+"; the space in the name becomes "_" and "&" and "=" are
    // percent-encoded, so the name cannot add fields of its own.
    EXPECT_EQ(q.toStdString(), "cmd=cddb+read+rock+0d01a402&hello=Ann_Lee%26x%3D1+localhost+Orvak+2.4&proto=6");
}

TEST(CddbProtocol, categoriesAreTheElevenOfTheDatabase)
{
    EXPECT_EQ(CddbProtocol::categories().size(), 11);
    for (const char *c :
         {"blues", "classical", "country", "data", "folk", "jazz", "misc", "newage", "reggae", "rock", "soundtrack"})
        EXPECT_TRUE(CddbProtocol::isCategory(QString::fromLatin1(c))) << c;
    // Matching is exact: a capital letter, an unknown name, an empty string or a trailing space
    // all fail.
    for (const char *c : {"Rock", "pop", "", "rock "})
        EXPECT_FALSE(CddbProtocol::isCategory(QString::fromLatin1(c))) << c;
}

// A 210 list without its closing "." is BadReply. So are HTML, an empty body and a 2xx code with a
// malformed match, which keeps the code, as the 201 and 200 pop rows show.
TEST(CddbProtocol, queryReplies)
{
    const struct
    {
        const char *body;
        CddbError::Kind kind;
        int code;
        int matches;
        bool exact;
    } cases[] = {
        {"200 rock 0d01a402 Band / Album\r\n", CddbError::Kind::None, 0, 1, true},
        {"210 Found exact matches\r\nrock 0d01a402 A / B\r\njazz 0d01a402 C / D\r\n.\r\n", CddbError::Kind::None, 0, 2,
         true},
        {"211 Found inexact matches\r\nfolk 0d01a403 A / B\r\n.\r\n", CddbError::Kind::None, 0, 1, false},
        {"202 No match for disc ID 0d01a402.\r\n", CddbError::Kind::None, 0, 0, false},
        {"403 Database entry is corrupt.\r\n", CddbError::Kind::Server, 403, 0, false},
        {"409 No handshake.\r\n", CddbError::Kind::Server, 409, 0, false},
        {"500 Command syntax error.\r\n", CddbError::Kind::Server, 500, 0, false},
        {"210 Found exact matches\r\nrock 0d01a402 A / B\r\n", CddbError::Kind::BadReply, 0, 0, false},
        {"<html>busy</html>", CddbError::Kind::BadReply, 0, 0, false},
        {"", CddbError::Kind::BadReply, 0, 0, false},
        {"201 rock 0d01a402 A\r\n", CddbError::Kind::BadReply, 201, 0, false},
        {"200 pop 0d01a402 A\r\n", CddbError::Kind::BadReply, 200, 0, false},
    };
    for (const auto &c : cases) {
        const CddbQueryResult r = CddbProtocol::interpretQuery(parseReply(c.body));
        EXPECT_EQ(r.error.kind, c.kind) << c.body;
        EXPECT_EQ(r.error.code, c.code) << c.body;
        EXPECT_EQ(r.matches.size(), c.matches) << c.body;
        if (c.matches > 0) {
            EXPECT_EQ(r.exact, c.exact) << c.body;
        }
    }
    const CddbQueryResult refused = CddbProtocol::interpretQuery(parseReply("403 Database entry is corrupt.\r\n"));
    // The error text is the server's line without its code.
    EXPECT_EQ(refused.error.text.toStdString(), "Database entry is corrupt.");
}

TEST(CddbProtocol, hostileMatchesAreDropped)
{
    const CddbQueryResult r = CddbProtocol::interpretQuery(parseReply("211 close\r\n"
                                                                      "rock&cmd=x 0d01a402 Evil / One\r\n"
                                                                      "zz 0d01a402 Evil / Two\r\n"
                                                                      "rock 0d01a402&cmd=x Evil / Three\r\n"
                                                                      "rock 0d01a4 Evil / Four\r\n"
                                                                      "jazz 0D01A402 Good / Entry\r\n"
                                                                      ".\r\n"));
    // Each dropped line has an extra "&" part, an unknown category or an id that is not eight hex
    // digits. The kept one's upper-case id comes back lowercased.
    ASSERT_EQ(r.matches.size(), 1);
    EXPECT_EQ(r.matches[0],
              (CddbMatch{QStringLiteral("jazz"), QStringLiteral("0d01a402"), QStringLiteral("Good / Entry")}));
    EXPECT_EQ(CddbProtocol::readCommand(r.matches[0]).toStdString(), "cddb read jazz 0d01a402");
    // readCommand checks the match again, so a match made up by hand is refused here as well.
    EXPECT_TRUE(CddbProtocol::readCommand({QStringLiteral("rock&cmd=x"), QStringLiteral("0d01a402"), {}}).isEmpty());
}

TEST(CddbProtocol, repliesPastTheirBoundsAreRefused)
{
    QByteArray many = "210 exact\r\n";
    for (int i = 0; i < 500; ++i)
        many += "rock 0d01a402 Title " + QByteArray::number(i) + "\r\n";
    many += ".\r\n";
    // Five hundred lines are cut to MaxMatches, not refused.
    EXPECT_EQ(CddbProtocol::interpretQuery(parseReply(many)).matches.size(), CddbProtocol::MaxMatches);

    const QByteArray longLine = "210 exact\r\nrock 0d01a402 " + QByteArray(5000, 'x') + "\r\n.\r\n";
    // A single 5000-byte line fails the reply, and so does a body longer than MaxBodyBytes.
    EXPECT_FALSE(parseReply(longLine).ok);
    EXPECT_FALSE(parseReply("200 " + QByteArray(CddbProtocol::MaxBodyBytes, 'x')).ok);
}

// A match list cut at the body bound closes after its last whole line; any
// other reply is no list to close.
TEST(CddbProtocol, aCutMatchListClosesAfterItsLastWholeLine)
{
    QByteArray list = "211 close\r\n";
    // Adds whole lines until the list passes MaxBodyBytes by at least 100 bytes.
    while (list.size() < CddbProtocol::MaxBodyBytes + 100)
        list += "rock 0d01a402 Band / Title\r\n";
    const QByteArray closed = CddbProtocol::closeCutList(list);
    // The closed list fits within the bound and ends on a whole match line followed by the
    // terminating ".".
    ASSERT_LE(closed.size(), CddbProtocol::MaxBodyBytes);
    EXPECT_TRUE(closed.endsWith("Band / Title\r\n.\r\n"));
    const CddbQueryResult r = CddbProtocol::interpretQuery(parseReply(closed));
    EXPECT_TRUE(r.error.ok()) << r.error.text.toStdString();
    EXPECT_EQ(r.matches.size(), CddbProtocol::MaxMatches);

    for (const QByteArray &other : {QByteArray("200 rock 0d01a402 A / B\r\n"), QByteArray("2110 x\r\nrock\r\n"),
                                    "211 " + QByteArray(CddbProtocol::MaxLineBytes, 'x'), QByteArray("401 x\r\n")})
        EXPECT_TRUE(CddbProtocol::closeCutList(other + list.mid(11)).isEmpty()) << other.toStdString();
}

struct EntryCase
{
    const char *what;
    QByteArray lines;
    CddbDisc expected;
};

TEST(CddbProtocol, xmcdEntries)
{
    // Built from the first case: of the two DISCID values only the first is kept, and the offsets,
    // length and revision come from the comment block.
    CddbDisc continued;
    continued.artist = QStringLiteral("Pink Noise Orchestra");
    continued.title = QStringLiteral("A Very Long Album Title That Needed Two Lines");
    continued.discId = QStringLiteral("940aac0b");
    continued.year = QStringLiteral("1979");
    continued.genre = QStringLiteral("Progressive Rock");
    continued.trackTitles = {QStringLiteral("Intro"), QStringLiteral("Second Track, Which Also Runs Long")};
    continued.extendedData = QStringLiteral("Recorded live.\nSecond line\twith a tab and a \\ backslash.");
    continued.frameOffsets = {150, 18265};
    continued.discSeconds = 2735;
    continued.revision = 3;

    CddbDisc various;
    various.artist = QStringLiteral("Various");
    various.title = QStringLiteral("Summer Hits");
    various.trackTitles = {QStringLiteral("Band A / Song One"), QStringLiteral("Band B / Song Two")};

    CddbDisc latin1;
    latin1.artist = QStringLiteral("Björk Åström");
    latin1.title = QStringLiteral("Café Müller");
    latin1.trackTitles = {QStringLiteral("Señorita")};

    // The same text as the Latin-1 case, so both encodings must read to equal values.
    CddbDisc utf8 = latin1;

    CddbDisc mixed;
    mixed.artist = QStringLiteral("Sigur Rós");
    mixed.title = QStringLiteral("Takk...");
    mixed.trackTitles = {QStringLiteral("Don\u2019t \u20ac5 \ufffd"), QStringLiteral("Glósóli")};

    CddbDisc split;
    split.artist = QStringLiteral("Sigur R\u00f3s");
    split.title = QStringLiteral("Takk...");
    split.trackTitles = {QStringLiteral("\u65e5\u672c"), QStringLiteral("Caf\u00e9"), QStringLiteral("Na\u00efve")};
    split.extendedData = QStringLiteral("\U0001F3B5\n\u00e9");

    // Numbers in comments outside the offsets block, such as 2024, 7 and 99, are ignored.
    CddbDisc offsets;
    offsets.artist = QStringLiteral("A");
    offsets.title = QStringLiteral("B");
    offsets.frameOffsets = {150, 13660};
    offsets.discSeconds = 422;

    // A keyword line ends the offsets block, so the later 13660 comment is not taken as an offset.
    CddbDisc endedByKeyword;
    endedByKeyword.artist = QStringLiteral("A");
    endedByKeyword.title = QStringLiteral("B");
    endedByKeyword.frameOffsets = {150};

    // Without a separator, the whole value serves as both artist and title.
    CddbDisc noSeparator;
    noSeparator.artist = QStringLiteral("Self Titled");
    noSeparator.title = QStringLiteral("Self Titled");

    // Missing lower indexes become empty titles. Index 99 and above and negative indexes are
    // ignored.
    CddbDisc gaps;
    gaps.artist = QStringLiteral("A");
    gaps.title = QStringLiteral("B");
    gaps.trackTitles = {QString(), QString(), QStringLiteral("Third")};

    const EntryCase cases[] = {
        {"continuation lines and escapes",
         "# xmcd\n#\n# Track frame offsets:\n#\t150\n#       18265\n#\n# Disc length: 2735 seconds\n#\n"
         "# Revision: 3\n# Submitted via: somebody 1.0\n#\n"
         "DISCID=940aac0b,940aac0c\n"
         "DTITLE=Pink Noise Orchestra / A Very Long Album Title \n"
         "DTITLE=That Needed Two Lines\n"
         "DYEAR=1979\nDGENRE=Progressive Rock\n"
         "TTITLE0=Intro\nTTITLE1=Second Track, Which Also \nTTITLE1=Runs Long\n"
         "EXTD=Recorded live.\\nSecond line\\twith a \nEXTD=tab and a \\\\ backslash.\n"
         "EXTT0=\nEXTT1=\nPLAYORDER=\n",
         continued},
        {"various artists",
         "DTITLE=Various / Summer Hits\r\nTTITLE0=Band A / Song One\r\nTTITLE1=Band B / Song Two\r\n", various},
        {"Latin-1 bytes", "DTITLE=Bj\xf6rk \xc5str\xf6m / Caf\xe9 M\xfcller\nTTITLE0=Se\xf1orita\n", latin1},
        {"UTF-8", "DTITLE=Björk Åström / Café Müller\nTTITLE0=Señorita\n", utf8},
        {"UTF-8 lines among Windows-1252 lines",
         "DTITLE=Sigur R\xc3\xb3s / Takk...\nTTITLE0=Don\x92t \x80"
         "5 \x81\nTTITLE1=Gl\xc3\xb3s\xc3\xb3li\n",
         mixed},
        {"values split inside a character, beside a Windows-1252 value and an escape split from its letter",
         "DTITLE=Sigur R\xc3\nDTITLE=\xb3s / Takk...\nTTITLE0=\xe6\x97\nTTITLE0=\xa5\xe6\x9c\nTTITLE0=\xac\n"
         "TTITLE1=Caf\xe9\nTTITLE2=Na\xc3\r\nTTITLE2=\xafve\nEXTD=\xf0\x9f\x8e\nEXTD=\xb5\\\nEXTD=n\xc3\xa9\n",
         split},
        {"numbers in comments outside the offsets block",
         "# xmcd\n# 2024\n#\n# Track frame offsets:\n#\t150\n#\t13660\n#\n# Disc length: 422 seconds\n# 7\n#\n"
         "# 99\nDTITLE=A / B\n",
         offsets},
        {"offsets block ended by a keyword", "# Track frame offsets:\n#\t150\nDTITLE=A / B\n#\t13660\n",
         endedByKeyword},
        {"no separator", "DTITLE=Self Titled\n", noSeparator},
        {"tracks out of order, past 99 left out",
         "DTITLE=A / B\nTTITLE2=Third\nTTITLE99=Too far\nTTITLE1000000=Far too far\nTTITLE-1=Negative\n", gaps},
    };
    for (const EntryCase &c : cases) {
        CddbDisc disc;
        ASSERT_TRUE(CddbProtocol::parseXmcd(linesOf(c.lines), &disc)) << c.what;
        EXPECT_EQ(disc.artist, c.expected.artist) << c.what;
        EXPECT_EQ(disc.title, c.expected.title) << c.what;
        EXPECT_EQ(disc.discId, c.expected.discId) << c.what;
        EXPECT_EQ(disc.year, c.expected.year) << c.what;
        EXPECT_EQ(disc.genre, c.expected.genre) << c.what;
        EXPECT_EQ(disc.trackTitles, c.expected.trackTitles) << c.what;
        EXPECT_EQ(disc.extendedData, c.expected.extendedData) << c.what;
        EXPECT_EQ(disc.frameOffsets, c.expected.frameOffsets) << c.what;
        EXPECT_EQ(disc.discSeconds, c.expected.discSeconds) << c.what;
        EXPECT_EQ(disc.revision, c.expected.revision) << c.what;
    }
}

TEST(CddbProtocol, anEntryWithoutATitleIsRefused)
{
    CddbDisc disc;
    QString fault;
    EXPECT_FALSE(CddbProtocol::parseXmcd({"# xmcd", "TTITLE0=Song"}, &disc, &fault));
    EXPECT_FALSE(fault.isEmpty());
    // A refused entry leaves no track titles behind in the output.
    EXPECT_TRUE(disc.trackTitles.isEmpty());
}

TEST(CddbProtocol, readReplyGivesTheRequestedEntry)
{
    const CddbMatch asked{QStringLiteral("rock"), QStringLiteral("0d01a402"), {}};
    const CddbReadResult read = CddbProtocol::interpretRead(
        parseReply("210 rock 0d01a402 CD database entry follows\r\nDTITLE=A / B\r\nTTITLE0=One\r\n.\r\n"), asked);
    ASSERT_TRUE(read.error.ok()) << read.error.text.toStdString();
    // The category comes from the match that was asked for.
    EXPECT_EQ(read.disc.category.toStdString(), "rock");
    EXPECT_EQ(read.disc.trackTitles, QStringList{QStringLiteral("One")});

    const CddbReadResult missing =
        CddbProtocol::interpretRead(parseReply("401 rock 0d01a402 No such CD entry in database.\r\n"), asked);
    EXPECT_EQ(missing.error.kind, CddbError::Kind::Server);
    EXPECT_EQ(missing.error.code, 401);
}

TEST(CddbProtocol, writtenEntryReadsBackTheSame)
{
    CddbDisc disc;
    disc.category = QStringLiteral("rock");
    disc.discId = QStringLiteral("0d01a402");
    disc.artist = QStringLiteral("Ünïcode \\ Band");
    disc.title = QStringLiteral("Title / With Slash");
    disc.year = QStringLiteral("2001");
    disc.genre = QStringLiteral("Art Rock");
    disc.extendedData =
        QString(300, QLatin1Char('\\')) + QStringLiteral("\nline two 😀") + QString(61, QLatin1Char('e'));
    disc.trackTitles = {QStringLiteral("One"), QString(200, QLatin1Char('x'))};
    disc.trackExtendedData = {QStringLiteral("tab\there"), QString()};
    disc.frameOffsets = {150, 13660};
    disc.discSeconds = 422;
    disc.revision = 2;

    const QByteArray written = CddbProtocol::writeXmcd(disc, QStringLiteral("Orvak 2.4"));
    for (const QByteArray &line : written.split('\n'))
        EXPECT_LE(line.size(), 256) << line.toStdString();
    CddbDisc back;
    ASSERT_TRUE(CddbProtocol::parseXmcd(written.split('\n'), &back));
    // Category is not part of the written entry, so it is copied over before the discs are
    // compared.
    back.category = disc.category;
    EXPECT_EQ(back, disc);
}

} // namespace
