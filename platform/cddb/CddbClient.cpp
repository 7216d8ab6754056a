/*
 * Sends CDDB query, read and submit requests over HTTP through one QNetworkAccessManager, one
 * request at a time. query and read build a command and go through startGet, and submit builds a
 * POST with the entry's headers. Each of them then calls start, which resets per-request state,
 * connects the reply's signals and arms the single-shot timeout. onReadyRead gathers the body up
 * to CddbProtocol::MaxBodyBytes, and abortWith records a client-side reason before aborting.
 * onFinished chooses the error, parses the body and emits the signal matching m_request; a
 * non-null m_reply is what marks the client busy.
 */
#include "platform/cddb/CddbClient.h"

#include "platform/cddb/CddbProtocol.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

const QString DefaultQueryPath = QStringLiteral("/~cddb/cddb.cgi");
const QString SubmitScript = QStringLiteral("submit.cgi");

// False for any control character below 0x20 and for DEL (0x7f), so CR or LF cannot enter a header
// value; an empty text passes.
bool isHeaderSafe(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Needs exactly one '@', neither first nor last, no space and no control characters. For example
// "a@b" passes, while "@b", "a@" and "a@b@c" fail; no domain form is checked.
bool looksLikeEmail(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at > 0 && at < text.size() - 1 && text.indexOf(QLatin1Char('@'), at + 1) < 0 &&
           !text.contains(QLatin1Char(' ')) && isHeaderSafe(text);
}

CddbError refusal(CddbError::Kind kind, const QString &text)
{
    CddbError e;
    e.kind = kind;
    e.text = text;
    return e;
}

} // namespace

// The timer is single-shot and restarted by start for each request. When it fires, abortWith
// records a Timeout and aborts the reply, which ends the request through onFinished.
CddbClient::CddbClient(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this,
            [this] { abortWith(CddbError::Kind::Timeout, QStringLiteral("The CDDB server did not answer in time.")); });
}

// The reply is disconnected first, so its abort does not reach onFinished and emit a result from
// an object being destroyed.
CddbClient::~CddbClient()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool CddbClient::isBusy() const
{
    return !m_reply.isNull();
}

void CddbClient::setSettings(const CddbClientSettings &settings)
{
    m_settings = settings;
}

QUrl CddbClient::queryUrl(const QString &server)
{
    const QString text = server.trimmed();
    if (text.isEmpty())
        return QUrl();
    QUrl url = text.contains(QLatin1String("://")) ? QUrl(text, QUrl::StrictMode)
                                                   : QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    // Only http and https with a host are accepted. A setting carrying its own query, fragment or
    // user info is refused.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty())
        return QUrl();
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(DefaultQueryPath);
    return url;
}

// Replaces the last path segment of the query address with submit.cgi. For example
// "/~cddb/cddb.cgi" becomes "/~cddb/submit.cgi", and "/x/" becomes "/x/submit.cgi".
QUrl CddbClient::submitUrl(const QString &server)
{
    QUrl url = queryUrl(server);
    if (!url.isValid())
        return url;
    QString path = url.path();
    path.truncate(path.lastIndexOf(QLatin1Char('/')) + 1);
    url.setPath(path + SubmitScript);
    return url;
}

CddbError CddbClient::query(const CddbToc &toc)
{
    const QString command = CddbProtocol::queryCommand(toc);
    if (command.isEmpty())
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("The disc's table of contents cannot be sent."));
    return startGet(Request::Query, command);
}

// The match is kept only when the request actually started, for onFinished to hand to
// interpretRead.
CddbError CddbClient::read(const CddbMatch &match)
{
    const QString command = CddbProtocol::readCommand(match);
    if (command.isEmpty())
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("The chosen entry cannot be read."));
    const CddbError started = startGet(Request::Read, command);
    if (started.ok())
        m_readMatch = match;
    return started;
}

CddbError CddbClient::startGet(Request request, const QString &command)
{
    // Every refusal returns before anything is sent, so no finished signal follows it.
    if (isBusy())
        return refusal(CddbError::Kind::Busy, QStringLiteral("A CDDB request is still running."));
    QUrl url = queryUrl(m_settings.server);
    if (!url.isValid())
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("No usable CDDB server is set."));
    // A user name of only spaces counts as empty; a non-empty one is sent untrimmed.
    const QString user = m_settings.userName.trimmed().isEmpty() ? QStringLiteral("anonymous") : m_settings.userName;
    // The built query replaces the whole query of the address, and the hello host is always sent
    // as localhost.
    url.setQuery(QString::fromLatin1(CddbProtocol::httpQuery(command, user, QStringLiteral("localhost"),
                                                             m_settings.clientName, m_settings.clientVersion)),
                 QUrl::StrictMode);
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader,
                  m_settings.clientName + QLatin1Char('/') + m_settings.clientVersion);
    start(request, m_network->get(req));
    return CddbError();
}

CddbError CddbClient::submit(const CddbDisc &disc, CddbSubmitMode mode)
{
    if (isBusy())
        return refusal(CddbError::Kind::Busy, QStringLiteral("A CDDB request is still running."));
    const QUrl url = submitUrl(m_settings.server);
    if (!url.isValid())
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("No usable CDDB server is set."));
    // Checked in this order: busy, server address, category and disc id, then e-mail. The first
    // failing check is the reason returned.
    if (!CddbProtocol::isCategory(disc.category) || !CddbProtocol::isDiscId(disc.discId))
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("The disc needs a CDDB category and disc id."));
    if (!looksLikeEmail(m_settings.email))
        return refusal(CddbError::Kind::InvalidRequest, QStringLiteral("Submitting needs your e-mail address."));
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader,
                  m_settings.clientName + QLatin1Char('/') + m_settings.clientVersion);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=UTF-8"));
    req.setRawHeader("Category", disc.category.toLatin1());
    // The disc id is sent lowercased, whatever case the disc holds.
    req.setRawHeader("Discid", disc.discId.toLower().toLatin1());
    req.setRawHeader("User-Email", m_settings.email.toUtf8());
    req.setRawHeader("Submit-Mode", mode == CddbSubmitMode::Submit ? "submit" : "test");
    req.setRawHeader("Charset", "UTF-8");
    const QByteArray body =
        CddbProtocol::writeXmcd(disc, m_settings.clientName + QLatin1Char(' ') + m_settings.clientVersion);
    start(Request::Submit, m_network->post(req, body));
    return CddbError();
}

// Per-request state is reset before the signals are connected. A previous request's abort reason
// or cut flag would otherwise make onReadyRead drop the new body.
void CddbClient::start(Request request, QNetworkReply *reply)
{
    m_request = request;
    m_body.clear();
    m_abort = CddbError();
    m_requestSent = false;
    m_listCut = false;
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &CddbClient::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CddbClient::onFinished);
    connect(reply, &QNetworkReply::requestSent, this, [this] { m_requestSent = true; });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A match list is read up to the bound and kept that far.
        if (m_request == Request::Query)
            return;
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid() && length.toLongLong() > CddbProtocol::MaxBodyBytes)
            abortWith(CddbError::Kind::TooLarge, QStringLiteral("The CDDB server's reply is too large."));
    });
    // A timeout of zero or less becomes 1 ms. The timer covers the whole request, not the gap
    // between reads.
    m_timer->start(qMax(1, m_settings.timeoutMs));
}

// Reads at most one byte past the bound, so reaching MaxBodyBytes + 1 bytes shows the reply is too
// long without reading further. For example, with a bound of 100 and a body of 60, up to 41 bytes
// are read.
void CddbClient::onReadyRead()
{
    if (!m_reply || m_abort.kind != CddbError::Kind::None || m_listCut)
        return;
    m_body += m_reply->read(CddbProtocol::MaxBodyBytes + 1 - m_body.size());
    if (m_body.size() <= CddbProtocol::MaxBodyBytes)
        return;
    if (m_request == Request::Query) {
        // A long match list is kept up to the bound, as a shorter one would be.
        const QByteArray list = CddbProtocol::closeCutList(m_body);
        // When closeCutList yields nothing from the cut body, the match list is treated as too
        // large, like any other reply.
        if (!list.isEmpty()) {
            m_body = list;
            m_listCut = true;
            // This abort leaves m_abort unset, so onFinished reports the kept list through
            // m_listCut as a success.
            m_reply->abort();
            return;
        }
    }
    abortWith(CddbError::Kind::TooLarge, QStringLiteral("The CDDB server's reply is too large."));
}

void CddbClient::cancel()
{
    abortWith(CddbError::Kind::Cancelled, QStringLiteral("The CDDB request was cancelled."));
}

// Only the first reason counts: with no reply, or after an earlier abort, a timeout or cancel does
// nothing. m_abort is set before abort() because onFinished reports from it.
void CddbClient::abortWith(CddbError::Kind kind, const QString &text)
{
    if (!m_reply || m_abort.kind != CddbError::Kind::None)
        return;
    m_abort = refusal(kind, text);
    m_reply->abort();
}

// Reads m_reply, so it is only called from onFinished before the reply is released. Cases are
// tried in order: no connection, an HTTP status other than 200, other Qt errors, then a status-0
// answer. For example, 404 gives Server with code 404, 301 without a Qt error gives BadReply, and
// 200 without an error gives an empty error.
CddbError CddbClient::transportError() const
{
    using E = QNetworkReply::NetworkError;
    CddbError e;
    const E error = m_reply->error();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Errors Qt derives from an HTTP status; the status says it better.
    const bool statusError = (error >= E::ContentAccessDenied && error <= E::UnknownContentError) ||
                             (error >= E::InternalServerError && error <= E::UnknownServerError);
    // No connection could be opened ("Socket open failed"); any other failure
    // happened on an open connection and is told in its own words.
    const bool notOpened = error == E::ConnectionRefusedError || error == E::HostNotFoundError ||
                           error == E::TemporaryNetworkFailureError || error == E::NetworkSessionFailedError ||
                           (error == E::UnknownNetworkError && !m_requestSent);
    if (notOpened) {
        e.kind = CddbError::Kind::NoConnection;
        e.text = QStringLiteral("The CDDB server cannot be reached: %1").arg(m_reply->errorString());
    } else if (status != 0 && status != 200 && (error == E::NoError || statusError)) {
        e.kind = status >= 400 ? CddbError::Kind::Server : CddbError::Kind::BadReply;
        e.code = status;
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        e.text = QStringLiteral("The CDDB server answered %1 %2").arg(status).arg(reason).trimmed();
    } else if (error != E::NoError) {
        e.kind = CddbError::Kind::Transfer;
        switch (error) {
        case E::RemoteHostClosedError:
            e.text = status == 0 ? QStringLiteral("The CDDB server closed the connection without an HTTP reply.  "
                                                  "Check that the CDDB server setting names an HTTP server "
                                                  "(not a CDDBP port such as 8880).")
                                 : QStringLiteral("The CDDB server's reply was cut off before its end.");
            break;
        case E::SslHandshakeFailedError:
            e.text =
                QStringLiteral("No secure connection to the CDDB server could be made: %1").arg(m_reply->errorString());
            break;
        case E::TooManyRedirectsError:
        case E::InsecureRedirectError:
            e.text =
                QStringLiteral("The CDDB server's redirections cannot be followed: %1").arg(m_reply->errorString());
            break;
        default:
            // Qt unpacks a compressed body itself and reports a broken one as unknown content.
            e.text = error == E::UnknownContentError && m_reply->hasRawHeader("Content-Encoding")
                         ? QStringLiteral("The CDDB server's compressed reply cannot be unpacked.")
                         : QStringLiteral("The exchange with the CDDB server failed: %1").arg(m_reply->errorString());
            break;
        }
    } else if (status != 200) {
        e.kind = CddbError::Kind::BadReply;
        e.text = QStringLiteral("The CDDB server's answer is not an HTTP reply.");
    }
    return e;
}

// Does nothing once m_reply has been cleared. The final onReadyRead picks up bytes still buffered
// when finished arrives.
void CddbClient::onFinished()
{
    if (!m_reply)
        return;
    m_timer->stop();
    if (m_abort.kind == CddbError::Kind::None)
        onReadyRead();
    // A cut list counts as success even though the reply was aborted, so transportError, which
    // would see the cancellation, is skipped for it.
    const CddbError error = m_abort.kind != CddbError::Kind::None ? m_abort
                            : m_listCut                           ? CddbError()
                                                                  : transportError();
    // The body is copied and the reply released before any signal is emitted. A slot can then
    // start the next request without isBusy refusing it.
    const QByteArray body = m_body;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    m_body.clear();

    // The body is parsed only when the transfer succeeded; a failure hands an empty Reply to the
    // interpreters below.
    const CddbProtocol::Reply reply = error.ok() ? CddbProtocol::parseReply(body) : CddbProtocol::Reply();
    switch (m_request) {
    case Request::Query: {
        CddbQueryResult result = error.ok() ? CddbProtocol::interpretQuery(reply) : CddbQueryResult();
        if (!error.ok())
            result.error = error;
        emit queryFinished(result);
        break;
    }
    case Request::Read: {
        CddbReadResult result = error.ok() ? CddbProtocol::interpretRead(reply, m_readMatch) : CddbReadResult();
        if (!error.ok())
            result.error = error;
        emit readFinished(result);
        break;
    }
    case Request::Submit: {
        CddbSubmitResult result;
        if (!error.ok())
            result.error = error;
        else if (!reply.ok) {
            result.error.kind = CddbError::Kind::BadReply;
            result.error.text = reply.fault;
        } else if (reply.code / 100 != 2) {
            result.error.kind = reply.code >= 400 ? CddbError::Kind::Server : CddbError::Kind::BadReply;
            result.error.code = reply.code;
            result.error.text = reply.statusText;
        } else
            result.serverText = reply.statusText;
        emit submitFinished(result);
        break;
    }
    }
}
