// The client against the loopback server: what it sends and how it reads every
// kind of answer, including none at all.
#include "platform/cddb/CddbClient.h"
#include "platform/cddb/CddbProtocol.h"
#include "tests/fixtures/cddb/CddbTestServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two-track table of contents used by most cases. The query line checked below shows how it is
// sent: the id lowercased, then the track count 2, the offsets 150 and 13660, and the 422 seconds.
const CddbToc ExampleDisc{QStringLiteral("0D01A402"), {150, 13660}, 422};

// Stands in a case's server setting for the loopback server's address.
QString serverSettingPlaceholder()
{
    // Cases put this marker inside a longer setting, such as one with an https scheme. The failure
    // loop swaps it for the live address once the rig's server is listening.
    return QStringLiteral("{loopback}");
}

// Builds a small xmcd entry around the given DTITLE, with two track titles to match the two
// offsets of ExampleDisc.
QByteArray entry(const char *dtitle)
{
    return QByteArray("# xmcd\nDISCID=0d01a402\nDTITLE=") + dtitle + "\nTTITLE0=First\nTTITLE1=Second\n";
}

// Pairs a test server with a client already pointed at it. Each case builds its own rig, so
// requests, entries and behaviour never carry over from one case to the next.
struct LoopbackRig
{
    // Declared before the client, so it is constructed first and destroyed last, after the client
    // and any request it still holds.
    CddbTestServer server;
    CddbClient client;

    LoopbackRig()
    {
        // serverSetting() only gives the real port after listen(). A failed listen is reported but
        // does not stop the rig from being built.
        EXPECT_TRUE(server.listen());
        client.setSettings(settings(server.serverSetting()));
    }

    // Static so that failure cases can build settings for another server string while keeping the
    // same identity. The 3000 ms timeout lies well under the 10000 ms the helpers wait, so a
    // timed-out request still reports before the spy gives up.
    static CddbClientSettings settings(const QString &server)
    {
        CddbClientSettings s;
        s.server = server;
        s.userName = QStringLiteral("Ann Lee");
        s.email = QStringLiteral("ann@example.org");
        s.clientVersion = QStringLiteral("2.4");
        s.timeoutMs = 3000;
        return s;
    }

    // Starts a query and waits for queryFinished. A refused start is reported with its text. If no
    // signal arrives, it returns a default result, so the caller's checks fail instead of reading
    // from an empty spy.
    CddbQueryResult query(const CddbToc &toc = ExampleDisc)
    {
        // The spy exists before query() is called, so a signal emitted from within the call itself
        // is still caught.
        QSignalSpy done(&client, &CddbClient::queryFinished);
        const CddbError started = client.query(toc);
        EXPECT_TRUE(started.ok()) << started.text.toStdString();
        EXPECT_TRUE(done.wait(10000));
        return done.isEmpty() ? CddbQueryResult() : done.first().first().value<CddbQueryResult>();
    }

    // Same pattern as query() for readFinished, except that a refused start is reported without
    // its text.
    CddbReadResult read(const CddbMatch &match)
    {
        QSignalSpy done(&client, &CddbClient::readFinished);
        EXPECT_TRUE(client.read(match).ok());
        EXPECT_TRUE(done.wait(10000));
        return done.isEmpty() ? CddbReadResult() : done.first().first().value<CddbReadResult>();
    }
};

TEST(CddbClient, queryOfTheExampleDiscSendsTheStandardLine)
{
    LoopbackRig rig;
    rig.query();
    // Exactly one request: a query sends no separate handshake first.
    ASSERT_EQ(rig.server.requests().size(), 1);
    const CddbTestServer::Request &r = rig.server.requests().first();
    EXPECT_EQ(r.method.toStdString(), "GET");
    EXPECT_EQ(r.path.toStdString(), "/~cddb/cddb.cgi");
    EXPECT_EQ(r.commandWords.join(QLatin1Char(' ')).toStdString(), "cddb query 0d01a402 2 150 13660 422");
    // The space in the user name becomes an underscore, so the hello stays four words; the host is
    // always sent as localhost.
    EXPECT_EQ(r.helloWords, (QStringList{"Ann_Lee", "localhost", "Orvak", "2.4"}));
    EXPECT_EQ(r.proto.toStdString(), "6");
    EXPECT_FALSE(r.query.contains("ann@example.org")) << "the e-mail goes with submissions only";
}

TEST(CddbClient, queryAnswersFromTheServersEntries)
{
    const struct
    {
        const char *what;
        QList<CddbTestServer::Entry> entries;
        int matches;
        bool exact;
    } cases[] = {
        {"200 one match", {{"rock", "0d01a402", entry("Band / One"), false}}, 1, true},
        {"210 several",
         {{"rock", "0d01a402", entry("Band / One"), false}, {"jazz", "0d01a402", entry("Trio / Two"), false}},
         2,
         true},
        {"211 with one entry", {{"folk", "0d01a402", entry("Close / Match"), true}}, 1, false},
        {"202 none", {{"rock", "11000d03", entry("Other / Disc"), false}}, 0, false},
    };
    // A fresh rig per case keeps each case's entries away from the others.
    for (const auto &c : cases) {
        LoopbackRig rig;
        // The last field of an Entry marks it as a close match; the 211 row sets it and expects an
        // inexact answer. The 202 row's entry has another disc id, so the answer is no match
        // without any error.
        for (const auto &e : c.entries)
            rig.server.addEntry(e);
        const CddbQueryResult r = rig.query();
        EXPECT_TRUE(r.error.ok()) << c.what << ": " << r.error.text.toStdString();
        EXPECT_EQ(r.matches.size(), c.matches) << c.what;
        // The exact flag is only checked when there are matches; the 202 row's false merely fills
        // the field.
        if (c.matches) {
            EXPECT_EQ(r.exact, c.exact) << c.what;
        }
    }
}

TEST(CddbClient, failuresAreToldApartByKind)
{
    // A port nobody listens on.
    QTcpServer probe;
    // A port the system just handed out, closed again at once, so that a connection to it finds no
    // listener.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();

    const struct
    {
        const char *what;
        CddbTestServer::Behaviour behaviour;
        QByteArray canned;
        QString server; // empty: the rig's own
        CddbError::Kind kind;
        // The server's code is kept for 403, 500 and the HTTP status 503. Every other kind expects
        // 0.
        int code;
        // Prefix the error text must start with. A prefix ending in ": " leaves room for detail
        // after it, and nullptr leaves only the non-empty check below.
        const char *text;
    } cases[] = {
        {"403",
         CddbTestServer::Behaviour::Answer,
         "403 Database entry is corrupt.\r\n",
         {},
         CddbError::Kind::Server,
         403,
         "Database entry is corrupt."},
        {"500",
         CddbTestServer::Behaviour::Answer,
         "500 Command syntax error.\r\n",
         {},
         CddbError::Kind::Server,
         500,
         "Command syntax error."},
        {"HTTP 503", CddbTestServer::Behaviour::HttpError, {}, {}, CddbError::Kind::Server, 503, nullptr},
        {"garbage", CddbTestServer::Behaviour::Answer, "<html>hello</html>", {}, CddbError::Kind::BadReply, 0, nullptr},
        {"closed port", CddbTestServer::Behaviour::Answer, {}, closedPort, CddbError::Kind::NoConnection, 0, nullptr},
        // The connection opened: each of these is told in its own words, never
        // as a missing connection.
        {"closed without reply",
         CddbTestServer::Behaviour::CloseAtOnce,
         {},
         {},
         CddbError::Kind::Transfer,
         0,
         "The CDDB server closed the connection without an HTTP reply."},
        {"cut off mid-body",
         CddbTestServer::Behaviour::CutOff,
         {},
         {},
         CddbError::Kind::Transfer,
         0,
         "The CDDB server's reply was cut off before its end."},
        {"a CDDBP server",
         CddbTestServer::Behaviour::SpeakCddbp,
         {},
         {},
         CddbError::Kind::Transfer,
         0,
         "The CDDB server closed the connection without an HTTP reply."},
        {"redirect loop",
         CddbTestServer::Behaviour::RedirectLoop,
         {},
         {},
         CddbError::Kind::Transfer,
         0,
         "The CDDB server's redirections cannot be followed: "},
        {"TLS to a plain server",
         CddbTestServer::Behaviour::Answer,
         {},
         QStringLiteral("https://%1").arg(serverSettingPlaceholder()),
         CddbError::Kind::Transfer,
         0,
         "No secure connection to the CDDB server could be made: "},
        {"broken compressed body",
         CddbTestServer::Behaviour::BrokenCompression,
         {},
         {},
         CddbError::Kind::Transfer,
         0,
         "The CDDB server's compressed reply cannot be unpacked."},
    };
    for (const auto &c : cases) {
        LoopbackRig rig;
        rig.server.setBehaviour(c.behaviour);
        rig.server.setCannedReply(c.canned);
        // Only rows that name their own server replace the rig's setting. Swapping the marker for
        // the live address lets the https row reach this same plain server.
        if (!c.server.isEmpty()) {
            QString server = c.server;
            server.replace(serverSettingPlaceholder(), rig.server.serverSetting());
            rig.client.setSettings(LoopbackRig::settings(server));
        }
        const CddbQueryResult r = rig.query();
        EXPECT_EQ(r.error.kind, c.kind) << c.what << ": " << r.error.text.toStdString();
        EXPECT_EQ(r.error.code, c.code) << c.what;
        if (c.text) {
            EXPECT_TRUE(r.error.text.startsWith(QString::fromUtf8(c.text)))
                << c.what << ": " << r.error.text.toStdString();
        }
        // Whatever the kind, a failure must carry text, give no matches and leave the client free
        // for the next request.
        EXPECT_FALSE(r.error.text.isEmpty()) << c.what;
        EXPECT_TRUE(r.matches.isEmpty()) << c.what;
        EXPECT_FALSE(rig.client.isBusy()) << c.what;
    }
}

// A list of close matches longer than a reply may be is kept as far as it goes:
// its first matches, as a shorter list gives them.
TEST(CddbClient, aMatchListPastTheBodyBoundKeepsItsFirstMatches)
{
    LoopbackRig rig;
    QByteArray list = "211 Found inexact matches, list follows (until terminating `.')\r\n";
    // Adds lines until the list runs more than 4096 bytes past MaxBodyBytes, so the body has to be
    // cut. Each line is over 80 bytes, and the lines are numbered from 0.
    for (int n = 0; list.size() <= CddbProtocol::MaxBodyBytes + 4096; ++n)
        list += "rock 0d01a402 Band " + QByteArray::number(n) + " / " + QByteArray(80, 't') + "\r\n";
    rig.server.setCannedReply(list + ".\r\n");
    const CddbQueryResult r = rig.query();
    ASSERT_TRUE(r.error.ok()) << r.error.text.toStdString();
    EXPECT_FALSE(r.exact);
    // The cut list still has more lines than MaxMatches. Only MaxMatches come back, starting at
    // Band 0 and running in order, as the last title shows.
    ASSERT_EQ(r.matches.size(), CddbProtocol::MaxMatches);
    EXPECT_TRUE(r.matches.first().title.startsWith(QLatin1String("Band 0 / ")));
    EXPECT_TRUE(r.matches.last().title.startsWith(QLatin1String("Band 99 / ")));
    EXPECT_FALSE(rig.client.isBusy());

    // An entry past the bound is refused all the same, with its length told
    // beforehand or not: half an entry is no entry.
    rig.server.setCannedReply("210 rock 0d01a402 CD database entry follows\r\nDTITLE=A / B\r\n" +
                              (QByteArray(4000, 'x') + "\r\n").repeated(70) + ".\r\n");
    // Seventy lines of 4002 bytes make a body of over 280,000 bytes. The read fails as TooLarge
    // instead of parsing the part that fit.
    EXPECT_EQ(rig.read({QStringLiteral("rock"), QStringLiteral("0d01a402"), {}}).error.kind, CddbError::Kind::TooLarge);
    rig.server.setCannedReply({});
    // The second refusal comes from the server's OversizedBody behaviour, with the canned reply
    // cleared so that it does not answer first.
    rig.server.setBehaviour(CddbTestServer::Behaviour::OversizedBody);
    EXPECT_EQ(rig.read({QStringLiteral("rock"), QStringLiteral("0d01a402"), {}}).error.kind, CddbError::Kind::TooLarge);
}

// Each value of an entry is read in its own encoding: a value in an old code page
// among UTF-8 values garbles only itself, and 0x92 is an apostrophe. "DTITLE" is
// split before its sides are trimmed.
TEST(CddbClient, readDecodesEachValueOnItsOwnAndSplitsTheTitleFirst)
{
    LoopbackRig rig;
    rig.server.addEntry({"rock", "0d01a402",
                         "# xmcd\nDISCID=0d01a402\nDTITLE=Sigur R\xc3\xb3s / \xc3\x81g\xc3\xa6tis byrjun\n"
                         "TTITLE0=Don\x92t Stop Me Now\nTTITLE1=Svefn-g-englar\n",
                         false});
    // Entries whose DTITLE has one empty side. The expected results below show that the value is
    // split at the separator before trimming, so the empty side stays empty.
    rig.server.addEntry({"jazz", "0d01a402", "DTITLE=Trio Only / \nTTITLE0=One\n", false});
    rig.server.addEntry({"folk", "0d01a402", "DTITLE= / Title Only\nTTITLE0=One\n", false});

    const CddbReadResult mixed = rig.read({QStringLiteral("rock"), QStringLiteral("0d01a402"), {}});
    ASSERT_TRUE(mixed.error.ok()) << mixed.error.text.toStdString();
    EXPECT_EQ(mixed.disc.artist, QStringLiteral("Sigur Rós"));
    EXPECT_EQ(mixed.disc.title, QStringLiteral("Ágætis byrjun"));
    // Only the one track value that is not UTF-8 is read in the other code page; its UTF-8
    // neighbours are unaffected.
    EXPECT_EQ(mixed.disc.trackTitles,
              (QStringList{QStringLiteral("Don\u2019t Stop Me Now"), QStringLiteral("Svefn-g-englar")}));

    const struct
    {
        const char *category, *artist, *title;
    } edges[] = {{"jazz", "Trio Only", ""}, {"folk", "", "Title Only"}};
    for (const auto &e : edges) {
        const CddbReadResult r = rig.read({QString::fromLatin1(e.category), QStringLiteral("0d01a402"), {}});
        ASSERT_TRUE(r.error.ok()) << e.category << ": " << r.error.text.toStdString();
        EXPECT_EQ(r.disc.artist.toStdString(), e.artist) << e.category;
        EXPECT_EQ(r.disc.title.toStdString(), e.title) << e.category;
    }
}

// Submitting programs split a long value over lines of its keyword at a byte
// count, often inside a character: the halves are joined before decoding, and a
// Windows-1252 value beside them still reads as such.
TEST(CddbClient, readJoinsAValueSplitInsideACharacterBeforeDecodingIt)
{
    LoopbackRig rig;
    rig.server.addEntry({"rock", "0d01a402",
                         "# xmcd\nDISCID=0d01a402\n"
                         "DTITLE=Sigur R\xc3\nDTITLE=\xb3s / Takk...\n"
                         "TTITLE0=\xe6\x97\xa5\xe6\nTTITLE0=\x9c\xac\n"
                         "TTITLE1=Don\x92t Stop\n"
                         "EXTD=Mood \xf0\x9f\r\nEXTD=\x8e\xb5\n",
                         false});
    // Each keyword's halves are sent on two lines. The EXTD half even ends in a CR before its
    // newline, and the expected extendedData shows the CR is dropped before the halves are joined.
    const CddbReadResult r = rig.read({QStringLiteral("rock"), QStringLiteral("0d01a402"), {}});
    ASSERT_TRUE(r.error.ok()) << r.error.text.toStdString();
    EXPECT_EQ(r.disc.artist, QStringLiteral("Sigur R\u00f3s"));
    EXPECT_EQ(r.disc.title, QStringLiteral("Takk..."));
    EXPECT_EQ(r.disc.trackTitles, (QStringList{QStringLiteral("\u65e5\u672c"), QStringLiteral("Don\u2019t Stop")}));
    EXPECT_EQ(r.disc.extendedData, QStringLiteral("Mood \U0001F3B5"));
}

TEST(CddbClient, aStalledServerTimesOut)
{
    LoopbackRig rig;
    rig.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    CddbClientSettings s = LoopbackRig::settings(rig.server.serverSetting());
    // A short timeout keeps the test quick and sets it clearly apart from the rig's 3000 ms
    // default.
    s.timeoutMs = 300;
    rig.client.setSettings(s);
    QElapsedTimer clock;
    clock.start();
    const CddbQueryResult r = rig.query();
    EXPECT_EQ(r.error.kind, CddbError::Kind::Timeout);
    // At least 250 ms shows the timeout was actually waited out, with 50 ms of slack. Under 5000
    // ms shows the 300 ms setting was in force, not the default.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(CddbClient, cancelEndsTheRequestOnceAndFreesTheClient)
{
    LoopbackRig rig;
    rig.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    QSignalSpy done(&rig.client, &CddbClient::queryFinished);
    ASSERT_TRUE(rig.client.query(ExampleDisc).ok());
    EXPECT_EQ(rig.client.query(ExampleDisc).kind, CddbError::Kind::Busy) << "one request at a time";
    // Waiting until the server holds the request makes cancel() end a request in flight, not one
    // still connecting.
    QSignalSpy arrived(&rig.server, &CddbTestServer::requestReceived);
    ASSERT_TRUE(arrived.wait(5000));
    rig.client.cancel();
    // No wait before this check: the test requires cancel() to emit queryFinished before it
    // returns.
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done.first().first().value<CddbQueryResult>().error.kind, CddbError::Kind::Cancelled);
    EXPECT_FALSE(rig.client.isBusy());
    // A second cancel with nothing running must emit nothing. The 50 ms wait gives any queued
    // signal time to arrive before the count is checked.
    rig.client.cancel();
    QTest::qWait(50);
    EXPECT_EQ(done.size(), 1);

    rig.server.setBehaviour(CddbTestServer::Behaviour::Answer);
    rig.server.addEntry({"rock", "0d01a402", entry("Band / One"), false});
    EXPECT_EQ(rig.query().matches.size(), 1) << "the client is usable again";
}

TEST(CddbClient, hostileMatchIsNeverSentBack)
{
    LoopbackRig rig;
    rig.server.setCannedReply("211 close matches\r\nrock&cmd=x 0d01a402 Evil / One\r\nzz 0d01a402 Evil / Two\r\n"
                              "rock 0d01a402&x=1 Evil / Three\r\nrock 0d01a402 Good / Entry\r\n.\r\n");
    const CddbQueryResult r = rig.query();
    // Of the four listed matches, only the last has a known category and an id without extra
    // characters. The three others are dropped.
    ASSERT_EQ(r.matches.size(), 1);
    rig.server.setCannedReply({});
    rig.server.addEntry({"rock", "0d01a402", entry("Good / Entry"), false});
    const CddbReadResult read = rig.read(r.matches.first());
    EXPECT_TRUE(read.error.ok()) << read.error.text.toStdString();
    // The read sends the kept match's category and id as separate words, with nothing added.
    EXPECT_EQ(rig.server.requests().last().commandWords, (QStringList{"cddb", "read", "rock", "0d01a402"}));

    // A match made up by the caller is refused before anything is sent.
    const qsizetype sent = rig.server.requests().size();
    EXPECT_EQ(rig.client.read({QStringLiteral("rock&cmd=x"), QStringLiteral("0d01a402"), {}}).kind,
              CddbError::Kind::InvalidRequest);
    EXPECT_EQ(rig.client.read({QStringLiteral("rock"), QStringLiteral("zz"), {}}).kind,
              CddbError::Kind::InvalidRequest);
    // Gives any request that was wrongly started time to reach the server before the count is
    // compared.
    QTest::qWait(50);
    EXPECT_EQ(rig.server.requests().size(), sent);
}

TEST(CddbClient, readGivesTheDiscOfTheMatch)
{
    LoopbackRig rig;
    // The first DTITLE half ends in a space. The expected "Late Night" shows that the halves are
    // joined as they stand and only then trimmed.
    rig.server.addEntry(
        {"jazz", "0d01a402", "DISCID=0d01a402\nDTITLE=Trio / Late \nDTITLE=Night\nTTITLE0=One\nTTITLE1=Two\n", false});
    const CddbReadResult r = rig.read({QStringLiteral("jazz"), QStringLiteral("0d01a402"), {}});
    ASSERT_TRUE(r.error.ok()) << r.error.text.toStdString();
    EXPECT_EQ(r.disc.artist.toStdString(), "Trio");
    EXPECT_EQ(r.disc.title.toStdString(), "Late Night");
    EXPECT_EQ(r.disc.category.toStdString(), "jazz");
    EXPECT_EQ(r.disc.trackTitles, (QStringList{"One", "Two"}));

    // No entry under this category, so the server's 401 comes back as a Server error with that
    // code.
    const CddbReadResult missing = rig.read({QStringLiteral("rock"), QStringLiteral("0d01a402"), {}});
    EXPECT_EQ(missing.error.kind, CddbError::Kind::Server);
    EXPECT_EQ(missing.error.code, 401);
}

TEST(CddbClient, submitSendsItsHeadersAndTheEntry)
{
    LoopbackRig rig;
    CddbDisc disc;
    disc.category = QStringLiteral("rock");
    disc.discId = QStringLiteral("0D01A402");
    disc.artist = QStringLiteral("Band");
    disc.title = QStringLiteral("Album");
    disc.trackTitles = {QStringLiteral("One"), QStringLiteral("Two")};
    // One empty extended value per track, so that the parsed body can equal this disc field by
    // field.
    disc.trackExtendedData = {QString(), QString()};
    disc.frameOffsets = {150, 13660};
    disc.discSeconds = 422;
    disc.revision = 0;

    for (const CddbSubmitMode mode : {CddbSubmitMode::Test, CddbSubmitMode::Submit}) {
        // Cleared for each mode, so first() below is this mode's request.
        rig.server.clearRequests();
        QSignalSpy done(&rig.client, &CddbClient::submitFinished);
        ASSERT_TRUE(rig.client.submit(disc, mode).ok());
        ASSERT_TRUE(done.wait(10000));
        const CddbSubmitResult result = done.first().first().value<CddbSubmitResult>();
        EXPECT_TRUE(result.error.ok()) << result.error.text.toStdString();
        EXPECT_TRUE(result.serverText.startsWith(QLatin1String("OK")));
        ASSERT_EQ(rig.server.requests().size(), 1);
        const CddbTestServer::Request &r = rig.server.requests().first();
        EXPECT_EQ(r.method.toStdString(), "POST");
        EXPECT_EQ(r.path.toStdString(), "/~cddb/submit.cgi");
        EXPECT_EQ(r.headers.value("category").toStdString(), "rock");
        // The id is sent lowercased, although the disc holds it in upper case.
        EXPECT_EQ(r.headers.value("discid").toStdString(), "0d01a402");
        EXPECT_EQ(r.headers.value("user-email").toStdString(), "ann@example.org");
        EXPECT_EQ(r.headers.value("submit-mode").toStdString(), mode == CddbSubmitMode::Test ? "test" : "submit");
        EXPECT_EQ(r.headers.value("charset").toStdString(), "UTF-8");
        CddbDisc back;
        // The body is checked by parsing it back. Category travels in a header, not the body, so
        // it is copied over, and the expected id is lowercased to match what was sent.
        ASSERT_TRUE(CddbProtocol::parseXmcd(r.body.split('\n'), &back));
        back.category = disc.category;
        CddbDisc expected = disc;
        expected.discId = expected.discId.toLower();
        EXPECT_EQ(back, expected);
    }
}

TEST(CddbClient, submitIsRefusedWithoutWhatItMustSend)
{
    LoopbackRig rig;
    CddbDisc disc;
    disc.category = QStringLiteral("rock");
    disc.discId = QStringLiteral("0d01a402");
    const struct
    {
        const char *what;
        QString category, discId, email;
    } cases[] = {
        {"no e-mail", "rock", "0d01a402", ""},
        {"e-mail with a line break", "rock", "0d01a402", "ann@example.org\r\nX-Evil: 1"},
        {"category not one of the eleven", "pop", "0d01a402", "ann@example.org"},
        {"bad disc id", "rock", "0d01a4", "ann@example.org"},
    };
    // One rig serves every case; the settings are replaced each time so that only the e-mail
    // differs.
    for (const auto &c : cases) {
        CddbClientSettings s = LoopbackRig::settings(rig.server.serverSetting());
        s.email = c.email;
        rig.client.setSettings(s);
        disc.category = c.category;
        disc.discId = c.discId;
        EXPECT_EQ(rig.client.submit(disc, CddbSubmitMode::Test).kind, CddbError::Kind::InvalidRequest) << c.what;
    }
    // The wait gives any request that was wrongly started time to arrive, so an empty list shows
    // every case was refused before sending.
    QTest::qWait(50);
    EXPECT_TRUE(rig.server.requests().isEmpty());
}

TEST(CddbClient, serverSettingGivesTheAddresses)
{
    const struct
    {
        const char *setting;
        const char *query;
        const char *submit;
    } cases[] = {
        {"gnudb.example.org", "http://gnudb.example.org/~cddb/cddb.cgi", "http://gnudb.example.org/~cddb/submit.cgi"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/~cddb/cddb.cgi", "http://127.0.0.1:8080/~cddb/submit.cgi"},
        {"https://db.example.org/cgi/cddb.cgi", "https://db.example.org/cgi/cddb.cgi",
         "https://db.example.org/cgi/submit.cgi"},
        {"", "", ""},
        {"ftp://db.example.org", "", ""},
        {"http://user:pw@db.example.org", "", ""},
        {"db.example.org/?cmd=x", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CddbClient::queryUrl(QString::fromLatin1(c.setting)).toString().toStdString(), c.query) << c.setting;
        EXPECT_EQ(CddbClient::submitUrl(QString::fromLatin1(c.setting)).toString().toStdString(), c.submit)
            << c.setting;
    }
    // A client whose settings were never set has no server, so query() refuses at once.
    CddbClient client;
    EXPECT_EQ(client.query(ExampleDisc).kind, CddbError::Kind::InvalidRequest) << "no server set";
}

} // namespace
