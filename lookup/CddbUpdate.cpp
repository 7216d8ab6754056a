#include "lookup/CddbUpdate.h"

#include "editing/store/EditValues.h"
#include "lookup/CatalogueTransaction.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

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

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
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

    QVariant price;
    if (!f.price.isEmpty()) {
        const std::optional<double> amount = EditValues::parsePrice(f.price);
        if (!amount)
            return refuse(QStringLiteral("Purchase Price must be numeric."), Focus::Price);
        price = std::round(*amount * 10000.0) / 10000.0;
    }
    QVariant date;
    if (!f.date.isEmpty()) {
        const std::optional<QDate> day = EditValues::parseDate(f.date);
        if (!day)
            return refuse(QStringLiteral("Purchase Date must be a valid date (m/d/yyyy)."), Focus::Date);
        if (QDate::currentDate().daysTo(*day) > 0)
            return refuse(QStringLiteral("Purchase Date cannot be greater than today's date."), Focus::Date);
        date = *day;
    }

    Outcome out;
    try {
        CatalogueTransaction::run([&] {
            dao::Database &db = *m_database;
            // A new title may not be another disc's; a change of letter case only is the same disc.
            if (f.title.toCaseFolded() != currentKey.toCaseFolded()) {
                auto other = db.openRecordset(Discs);
                other->findFirst(CdTitle, f.title);
                if (!other->noMatch()) {
                    out = refuse(QStringLiteral("The title \"") + f.title + QStringLiteral("\" already exists."),
                                 Focus::Stay);
                    return;
                }
            }
            auto row = db.openRecordset(Discs);
            row->findFirst(CdTitle, currentKey);
            if (row->noMatch()) {
                out = refuse(QStringLiteral("The CD \"") + currentKey +
                                 QStringLiteral("\" is no longer in the catalogue; nothing was updated."),
                             Focus::Stay);
                return;
            }
            row->edit();
            row->setValue(CdTitle, f.title);
            row->setValue(QStringLiteral("Artist"), textOrNull(f.artist));
            row->setValue(QStringLiteral("Music Style"), textOrNull(f.style));
            row->setValue(QStringLiteral("CD Player Display"), textOrNull(f.display));
            row->setValue(QStringLiteral("Purchase Price"), price);
            row->setValue(QStringLiteral("Purchase Date"), date);
            row->update();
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
