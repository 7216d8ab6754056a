/*
 * Routes libcdio's log messages into a Qt logging category and installs that handler once per
 * process.
 */
#include "platform/mci/CdioLog.h"

#include <QLoggingCategory>

#include <cdio/logging.h>

#include <mutex>

Q_LOGGING_CATEGORY(lcCdio, "orvak.mci.libcdio")

namespace {

void toQtLogging(cdio_log_level_t level, const char message[])
{
    // A null message logs as empty text; trimming removes surrounding whitespace such as a line
    // end.
    const QString text = QString::fromLocal8Bit(message ? message : "").trimmed();
    switch (level) {
    case CDIO_LOG_DEBUG: qCDebug(lcCdio).noquote() << text; break;
    case CDIO_LOG_INFO: qCInfo(lcCdio).noquote() << text; break;
    case CDIO_LOG_WARN: qCWarning(lcCdio).noquote() << text; break;
    default: // errors and failed assertions: reported, never the end of the program
        qCWarning(lcCdio).noquote() << "error:" << text;
        break;
    }
}

} // namespace

namespace CdioLog {

void install()
{
    static std::once_flag once;
    // call_once makes repeated or concurrent calls set the handler just once.
    std::call_once(once, [] { cdio_log_set_handler(toQtLogging); });
}

} // namespace CdioLog
