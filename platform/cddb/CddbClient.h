#pragma once

#include "platform/cddb/CddbTypes.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Where and as whom the client asks. The server is the installation's or the
// user's setting: "host", "host:port" or an http(s) address with its path; the
// client itself names no server.
struct CddbClientSettings
{
    QString server;
    QString userName; // the "hello" user; "anonymous" when empty
    QString email;    // sent with a submission only
    QString clientName = QStringLiteral("Orvak");
    QString clientVersion;
    int timeoutMs = 20000; // for each request, from its start to its last byte
};

enum class CddbSubmitMode
{
    Test, // the server checks the entry and stores nothing
    Submit
};

// A client of a CDDB server over HTTP at protocol level 6. One request runs at a
// time; each ends with exactly one of the finished signals, also when it fails,
// times out or is cancelled. A start that is refused (busy, unusable values)
// returns the reason and emits nothing.
class CddbClient : public QObject
{
    Q_OBJECT
public:
    explicit CddbClient(QObject *parent = nullptr);
    ~CddbClient() override;

    void setSettings(const CddbClientSettings &settings);
    const CddbClientSettings &settings() const { return m_settings; }

    bool isBusy() const;

    // "cddb query" for the disc: ends with queryFinished.
    CddbError query(const CddbToc &toc);
    // "cddb read" of one match: ends with readFinished.
    CddbError read(const CddbMatch &match);
    // The disc as an xmcd entry by HTTP POST: ends with submitFinished. Needs the
    // disc's category (one of the eleven), disc id and the user's e-mail.
    CddbError submit(const CddbDisc &disc, CddbSubmitMode mode);
    // Ends the running request at once with a Cancelled error (its finished
    // signal is emitted before this returns); nothing when none runs.
    void cancel();

    // The address of the query and read requests and of submissions, from a
    // server setting; invalid when the setting names no usable http(s) server.
    static QUrl queryUrl(const QString &server);
    static QUrl submitUrl(const QString &server);

signals:
    void queryFinished(const CddbQueryResult &result);
    void readFinished(const CddbReadResult &result);
    void submitFinished(const CddbSubmitResult &result);

private:
    enum class Request
    {
        Query,
        Read,
        Submit
    };

    CddbError startGet(Request request, const QString &command);
    void start(Request request, QNetworkReply *reply);
    void onReadyRead();
    void onFinished();
    void abortWith(CddbError::Kind kind, const QString &text);
    CddbError transportError() const;

    CddbClientSettings m_settings;
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<QNetworkReply> m_reply;
    Request m_request = Request::Query;
    CddbMatch m_readMatch;
    QByteArray m_body;
    CddbError m_abort;
    bool m_requestSent = false; // the connection was open and the request went out
    bool m_listCut = false;     // a match list past the body bound, kept up to it
};
