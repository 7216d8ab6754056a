#pragma once

#include <QString>

#include <memory>

namespace dao {
class Database;
}

// The CDDB Link screen's Update: checks what the user typed over the linked
// disc's title, artist, music style and customer panel, and writes the disc's
// Discs row in one transaction, found again by its key just before writing.
// Titles compare without regard to letter case, as the catalogue's keys do.
class CddbUpdate
{
public:
    struct Fields
    {
        QString title, artist, style, display, price, date;
    };

    // The box the focus goes to after a refusal.
    enum class Focus
    {
        Stay,
        Title,
        Price,
        Date,
    };

    struct Outcome
    {
        bool ok = false;
        QString message; // the refusal's text for the "CDDB Update" box
        Focus focus = Focus::Stay;
        QString storedTitle; // on success, the title the row now bears
    };

    explicit CddbUpdate(std::shared_ptr<dao::Database> database);

    // currentKey is the title the disc's row bore when it was read. A row gone
    // since, or refused by the catalogue (an artist or music style it does not
    // know), is reported and nothing is written.
    Outcome update(const Fields &fields, const QString &currentKey);

    static QString title() { return QStringLiteral("CDDB Update"); }

private:
    std::shared_ptr<dao::Database> m_database;
};
