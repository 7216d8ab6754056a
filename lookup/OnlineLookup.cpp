/*
 * Runs one CDDB lookup at a time as a chain of asynchronous steps. Retrieve_CDDB_Link checks the
 * registration and the disc, then sends the query. onQueryFinished picks a match, on its own when
 * it is the single exact one and otherwise through the user, and asks for that match's read.
 * onReadFinished hands the disc to OnlineMerge, after the View/Submit dialog when that command
 * runs. Every path, whether success, refusal, failure or cancellation, ends in end(), the only
 * place that clears m_running, restores the window and emits finished(); m_lastStatus keeps the
 * run's final status so end() can show it again after the poll.
 */
#include "lookup/OnlineLookup.h"

#include "core/AppState.h"
#include "lookup/LookupWindow.h"
#include "platform/cddb/CddbClient.h"
#include "platform/dao/Error.h"

namespace {

// CD audio frames per second, used to turn the lead-out's start frame into the disc's length in
// seconds.
constexpr int FramesPerSecond = 75;

const QString NotRegistered = QStringLiteral("You cannot access CDDB information until you register with CDDB.");
const QString Cancelled = QStringLiteral("The CDDB lookup was cancelled.");

} // namespace

OnlineLookup::OnlineLookup(AppState &state, const TextRules &rules, CddbClient &client, LookupWindow &window,
                           std::function<OnlineMerge::Options()> options, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_rules(rules)
    , m_client(&client)
    , m_window(window)
    , m_options(std::move(options))
{
    // The client answers by signals, so the run goes on in these slots; each slot checks m_running
    // first, so an answer arriving after the run ended is dropped.
    connect(&client, &CddbClient::queryFinished, this, &OnlineLookup::onQueryFinished);
    connect(&client, &CddbClient::readFinished, this, &OnlineLookup::onReadFinished);
}

// A lookup still running when the window closes ends without a word: nothing of
// the window it reported to may be reached any more.
OnlineLookup::~OnlineLookup()
{
    // m_client is a QPointer: it is null when the client was destroyed before this object, and
    // then there is nothing to disconnect or cancel.
    if (!m_client)
        return;
    // Disconnected before the cancel, so no answer the cancel may bring reaches the slots of the
    // object being destroyed.
    disconnect(m_client, nullptr, this, nullptr);
    if (m_running)
        m_client->cancel();
}

QString OnlineLookup::title() const
{
    return m_command == Command::ViewSubmit ? viewSubmitTitle() : linkTitle();
}

CddbToc OnlineLookup::tocOf(const DiscSnapshot &disc)
{
    CddbToc toc;
    toc.discId = disc.cdId;
    // One frame offset per track, track n at index n - 1; the bound on toc.size() keeps a short
    // table from being read past its end.
    for (int n = 0; n < disc.trackCount && n < disc.toc.size(); ++n)
        toc.frameOffsets.append(int(disc.toc.at(n).startFrames));
    // The entry after the last track is the lead-out, and its start frame over 75 gives the disc's
    // length: 225000 frames give 3000 seconds. Without that entry, discSeconds keeps its default.
    if (disc.trackCount < disc.toc.size())
        toc.discSeconds = int(disc.toc.at(disc.trackCount).startFrames / FramesPerSecond);
    return toc;
}

OnlineDisc OnlineLookup::onlineDisc(const CddbDisc &disc)
{
    OnlineDisc online;
    online.title = disc.title;
    online.artist = disc.artist;
    // A genre that is empty or only blanks falls back to the server's category name.
    online.genre = disc.genre.trimmed().isEmpty() ? disc.category : disc.genre;
    online.trackTitles = disc.trackTitles;
    return online;
}

bool OnlineLookup::Retrieve_CDDB_Link(Command command, const DiscSnapshot &disc)
{
    // A second start while a lookup runs is refused and leaves the running lookup untouched.
    if (m_running)
        return false;
    m_running = true;
    m_command = command;
    m_disc = disc;
    m_lastStatus.clear();
    m_state.MsgTitle = title();
    // From here on every path ends through end(), either directly, through fail() or through the
    // client's answer, so the window's lookup state is undone.
    m_window.setLookupRunning(true);
    m_window.status(QStringLiteral("Retrieving CDDB Link information using the Internet..."));

    if (!m_window.checkRegistration()) {
        m_window.status(QStringLiteral("Cannot access CDDB services until you register with CDDB."));
        m_window.showError(QStringLiteral("CDDB Registration"), NotRegistered);
        end();
        // Returns true even here: the call did start a run, which has already ended.
        return true;
    }
    // A usable disc needs an ID, at least one track and a lead-out entry past the last track: two
    // tracks need three table entries.
    if (disc.cdId.isEmpty() || disc.trackCount < 1 || disc.toc.size() <= disc.trackCount) {
        m_window.status(QStringLiteral("Cannot access CDDB services without a CD."));
        m_window.showError(linkTitle(), QStringLiteral("CD-ROM has been opened.  Please close it to attempt CDDB "
                                                       "Link again."));
        end();
        return true;
    }
    if (!m_client) {
        fail(QStringLiteral("The CDDB client is not available."));
        return true;
    }
    // Only the request's start is checked here; its answer comes later through onQueryFinished.
    const CddbError started = m_client->query(tocOf(disc));
    if (!started.ok())
        failRequest(started);
    return true;
}

void OnlineLookup::cancel()
{
    // The run ends when the client reports the cancelled request to a slot, which sets the
    // cancelled status.
    if (m_running && m_client)
        m_client->cancel();
}

// The query's failure: no connection in the design's words, any other its own text.
void OnlineLookup::failRequest(const CddbError &error)
{
    if (error.kind == CddbError::Kind::NoConnection) {
        m_window.status(QStringLiteral("Cannot access CDDB services, no default Internet connection."));
        m_window.showError(linkTitle(),
                           QStringLiteral("Orvak cannot find your default Internet connection.  ") +
                               QStringLiteral("To keep this message from appearing, you can either start up ") +
                               QStringLiteral("your Internet connection prior to accessing CDDB services or ") +
                               QStringLiteral("include your Internet connection as the default connection in ") +
                               QStringLiteral("the Internet browser."));
        end();
        return;
    }
    // A failure without text still gets a message, so the box always has one.
    fail(error.text.isEmpty() ? QStringLiteral("The CDDB server gave no answer.") : error.text);
}

// The failure handler: the description in the box and the status; the run ends.
void OnlineLookup::fail(const QString &text)
{
    // Kept as the last status so end() shows it again after the poll writes its own.
    m_lastStatus = text;
    m_window.status(text);
    m_window.showError(linkTitle(), text);
    end();
}

void OnlineLookup::onQueryFinished(const CddbQueryResult &result)
{
    if (!m_running)
        return;
    if (!result.error.ok()) {
        // A cancelled query ends quietly, with no box and only the cancelled status.
        if (result.error.kind == CddbError::Kind::Cancelled) {
            m_lastStatus = Cancelled;
            end();
            return;
        }
        failRequest(result.error);
        return;
    }
    // With no match, View/Submit lets the user enter the disc, while Link reports it and ends.
    if (result.matches.isEmpty()) {
        if (m_command == Command::ViewSubmit) {
            viewSubmitUnknownDisc();
            return;
        }
        m_window.status(QStringLiteral("CDDB has no information on this CD."));
        end();
        return;
    }
    // A single exact match is read without asking the user.
    if (result.matches.size() == 1 && result.exact) {
        read(result.matches.first());
        return;
    }
    const std::optional<CddbMatch> chosen = m_window.chooseMatch(result.matches, result.exact);
    // The choice dialog runs while window events go on, so the run may have ended meanwhile;
    // nothing more is done then.
    if (!m_running)
        return;
    if (!chosen) {
        m_window.status(QStringLiteral("None of the available matches were selected."));
        end();
        return;
    }
    read(*chosen);
}

void OnlineLookup::read(const CddbMatch &match)
{
    if (!m_client) {
        fail(QStringLiteral("The CDDB client is not available."));
        return;
    }
    // A read that cannot start fails with the client's text; unlike the query's start, no
    // connection case is singled out.
    const CddbError started = m_client->read(match);
    if (!started.ok())
        fail(started.text);
}

void OnlineLookup::onReadFinished(const CddbReadResult &result)
{
    if (!m_running)
        return;
    if (!result.error.ok()) {
        if (result.error.kind == CddbError::Kind::Cancelled) {
            m_lastStatus = Cancelled;
            end();
        } else
            failRequest(result.error);
        return;
    }
    CddbDisc disc = result.disc;
    // Link merges the server's disc as it came. View/Submit first shows the disc and merges only
    // one the user changed and the server took.
    if (m_command == Command::Link) {
        m_window.status(QStringLiteral("CDDB Link successful, checking for already existing information..."));
    } else {
        const std::optional<CddbDisc> submitted = m_window.viewAndSubmit(disc);
        if (!m_running)
            return;
        // With no submitted disc, the run ends without merging and leaves the window's own status.
        if (!submitted) {
            end();
            return;
        }
        disc = *submitted;
        m_window.status(QStringLiteral("CDDB data updated successfully.  Changes to be reviewed by CDDB personnel."));
    }
    mergeDisc(disc);
}

// View/Submit of a disc the server does not know: the user may enter it and submit it.
void OnlineLookup::viewSubmitUnknownDisc()
{
    // A blank disc for the user to fill: category misc, the drive's disc ID in lower case, one
    // empty title per track, and the same offsets and length a query would send.
    CddbDisc disc;
    disc.category = QStringLiteral("misc");
    disc.discId = m_disc.cdId.toLower();
    for (int n = 0; n < m_disc.trackCount; ++n)
        disc.trackTitles.append(QString());
    const CddbToc toc = tocOf(m_disc);
    disc.frameOffsets = toc.frameOffsets;
    disc.discSeconds = toc.discSeconds;
    const std::optional<CddbDisc> submitted = m_window.viewAndSubmit(disc);
    if (!m_running)
        return;
    if (!submitted) {
        end();
        return;
    }
    m_window.status(QStringLiteral("CDDB data updated successfully.  Changes to be reviewed by CDDB personnel."));
    mergeDisc(*submitted);
}

void OnlineLookup::mergeDisc(const CddbDisc &disc)
{
    // Refresh is enabled once disc data has arrived, whatever the merge then does.
    m_window.enableRefresh();
    try {
        OnlineMerge merge(m_state, m_rules, m_window.questions(), m_state.CatalogueDb);
        // The options are read now, as they stand at merge time, not as they stood when the run
        // began.
        const OnlineMerge::Result result = merge.merge(onlineDisc(disc), m_disc, m_options());
        switch (result.outcome) {
        // fail() ends the run itself, so the return skips the end() below.
        case OnlineMerge::Outcome::Refused: fail(result.message); return;
        case OnlineMerge::Outcome::Declined:
            // Nothing was written, so the display is left as it is.
            m_lastStatus =
                QStringLiteral("CDDB Link information not used to update \"") + result.title + QStringLiteral("\".");
            break;
        case OnlineMerge::Outcome::LinkedOnly:
        case OnlineMerge::Outcome::Merged:
            m_lastStatus = result.outcome == OnlineMerge::Outcome::Merged
                               ? QLatin1Char('"') + result.title +
                                     (result.added ? QStringLiteral("\" added successfully.")
                                                   : QStringLiteral("\" updated successfully."))
                               : QStringLiteral("CDDB Link information not used to update \"") + result.title +
                                     QStringLiteral("\".");
            // A link-only answer still wrote the CD ID, so the display is emptied for it too; only
            // a full merge beeps.
            m_window.discChanged();
            if (result.outcome == OnlineMerge::Outcome::Merged)
                m_window.beep();
            break;
        }
    } catch (const dao::Error &error) {
        // Nothing was stored: the display shows the disc as the catalogue holds it.
        m_window.discChanged();
        fail(QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()));
        return;
    }
    end();
}

void OnlineLookup::end()
{
    // Later calls do nothing, so any path may call end() without checking first.
    if (!m_running)
        return;
    m_running = false;
    m_window.setLookupRunning(false);
    m_window.pollOnce();
    // Reading the disc again writes its own status; the run's last word stays.
    if (!m_lastStatus.isEmpty())
        m_window.status(m_lastStatus);
    // Emitted last, once the window is restored and the status set.
    emit finished();
}
