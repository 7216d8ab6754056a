/*
 * Checks and writes the edited fields of one disc's Discs row. update validates title, price and
 * date in that order and returns the first refusal with the field to focus. Then, in one
 * transaction, it refuses a title another disc holds or a disc no longer stored, and otherwise
 * rewrites the row found by its current key. A catalogue error becomes a refusal message after the
 * rollback.
 */
#include "lookup/CddbUpdate.h"

#include "editing/store/EditValues.h"
#include "editing/store/CatalogueStore.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"

#include <QDate>

#include <cmath>

namespace {

const QString Discs = QStringLiteral("Discs");
const QString CdTitle = QStringLiteral("CD Title");

CddbUpdate::Outcome refuse(const QString &message, CddbUpdate::Focus focus)
{
    CddbUpdate::Outcome out;
    out.message = message;
    out.focus = focus;
    return out;
}

} // namespace

CddbUpdate::CddbUpdate(std::shared_ptr<dao::Database> database)
    : m_database(std::move(database))
{
}

CddbUpdate::Outcome CddbUpdate::update(const Fields &f, const QString &currentKey)
{
    if (f.title.isEmpty())
        return refuse(QStringLiteral("CD Title is required."), Focus::Title);

    // An empty price stays Null, so the stored price is cleared; an empty date is treated the same
    // way.
    QVariant price;
    if (!f.price.isEmpty()) {
        const std::optional<double> amount = EditValues::parsePrice(f.price);
        if (!amount)
            return refuse(QStringLiteral("Purchase Price must be numeric."), Focus::Price);
        // Prices are rounded to four decimals: 12.34567 gives 123456.7, rounded to 123457, so
        // 12.3457.
        price = std::round(*amount * 10000.0) / 10000.0;
    }
    QVariant date;
    if (!f.date.isEmpty()) {
        const std::optional<QDate> day = EditValues::parseDate(f.date);
        if (!day)
            return refuse(QStringLiteral("Purchase Date must be a valid date (m/d/yyyy)."), Focus::Date);
        // Today's date is accepted; only a day after today is refused.
        if (QDate::currentDate().daysTo(*day) > 0)
            return refuse(QStringLiteral("Purchase Date cannot be greater than today's date."), Focus::Date);
        date = *day;
    }

    Outcome out;
    CatalogueStore store([db = m_database] { return db; });
    // Only dao::Error is caught here; any other exception leaves update after the rollback.
    try {
        store::inTransaction([&] {
            // A new title may not be another disc's; a change of letter case only is the same disc.
            if (f.title.toCaseFolded() != currentKey.toCaseFolded() && store.disc(f.title)) {
                out = refuse(QStringLiteral("The title \"") + f.title + QStringLiteral("\" already exists."),
                             Focus::Stay);
                return;
            }
            // A refusal returns from the transaction body with nothing written, so the transaction
            // commits empty.
            if (!store.disc(currentKey)) {
                out = refuse(QStringLiteral("The CD \"") + currentKey +
                                 QStringLiteral("\" is no longer in the catalogue; nothing was updated."),
                             Focus::Stay);
                return;
            }
            store::storeRow(*m_database, Discs, CdTitle, currentKey,
                            {{CdTitle, f.title},
                             {QStringLiteral("Artist"), store::textOrNull(f.artist)},
                             {QStringLiteral("Music Style"), store::textOrNull(f.style)},
                             {QStringLiteral("CD Player Display"), store::textOrNull(f.display)},
                             {QStringLiteral("Purchase Price"), price},
                             {QStringLiteral("Purchase Date"), date}});
            out.ok = true;
            out.storedTitle = f.title;
        });
    } catch (const dao::Error &error) {
        // The catalogue refused the row (an artist or style it does not hold, a
        // text too long): the row keeps its former values.
        return refuse(QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()), Focus::Stay);
    }
    return out;
}
