#pragma once

#include "lookup/OnlineDisc.h"
#include "lookup/OnlineMerge.h"
#include "platform/cddb/CddbTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AppState;
class CddbClient;
class LookupWindow;
class TextRules;

// Retrieve_CDDB_Link: looks the disc in the drive up on the CDDB server and
// merges what it finds into the catalogue. The requests run while the window
// keeps running; one lookup runs at a time, on a snapshot of the disc taken
// when it starts, and the poll always resumes when it ends, however it ends.
class OnlineLookup : public QObject
{
    Q_OBJECT

public:
    enum class Command
    {
        Link,       // "CDDB Link"
        ViewSubmit, // "CDDB View/Submit"
    };

    OnlineLookup(AppState &state, const TextRules &rules, CddbClient &client, LookupWindow &window,
                 std::function<OnlineMerge::Options()> options, QObject *parent = nullptr);
    ~OnlineLookup() override;

    // Starts a lookup of the disc; false (and nothing done) while one runs.
    bool Retrieve_CDDB_Link(Command command, const DiscSnapshot &disc);
    bool isRunning() const { return m_running; }
    // Ends a running lookup while it waits for the server; nothing is merged and
    // the status says that the lookup was cancelled.
    void cancel();

    // The query a disc's table of contents gives.
    static CddbToc tocOf(const DiscSnapshot &disc);
    // The disc as the merge takes it: the free genre text, else the category.
    static OnlineDisc onlineDisc(const CddbDisc &disc);

    static QString linkTitle() { return QStringLiteral("CDDB Link"); }
    static QString viewSubmitTitle() { return QStringLiteral("CDDB View/Submit"); }

signals:
    // A lookup ended, whatever its outcome.
    void finished();

private:
    void onQueryFinished(const CddbQueryResult &result);
    void onReadFinished(const CddbReadResult &result);
    void read(const CddbMatch &match);
    void viewSubmitUnknownDisc();
    void mergeDisc(const CddbDisc &disc);
    void fail(const QString &text);
    void failRequest(const CddbError &error);
    void end();
    QString title() const;

    AppState &m_state;
    const TextRules &m_rules;
    // The client belongs to the program's account, which may go first when the window closes.
    QPointer<CddbClient> m_client;
    LookupWindow &m_window;
    std::function<OnlineMerge::Options()> m_options;
    Command m_command = Command::Link;
    DiscSnapshot m_disc;
    bool m_running = false;
    QString m_lastStatus;
};
