#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dao {
class Database;
}

// A disc's place: its magazine ("" for none) and slot (0 for none).
struct DiscPlace
{
    QString magazine;
    int slot = 0;
    bool operator==(const DiscPlace &) const = default;
};

// What a drop of a disc on a slot changed.
struct SlotAssignment
{
    QString title;         // the disc as stored
    DiscPlace previous;    // where it was before
    QStringList displaced; // the discs that held the slot and now hold none
};

// The two titles of neighbouring slotTotal after an exchange ("" for an empty slot).
struct SlotSwap
{
    QString upper; // slot - 1
    QString lower; // slot
};

// The catalogue as the Magazine Assignment window reads and writes it: magazines,
// their slotTotal, the discs' places and the last chosen magazine. Titles and names
// are bound as values. Every change runs in one transaction, finds its rows by
// key and checks that each row it meant to change changed; engine failures are
// thrown as dao::Error.
class MagazineStore
{
public:
    explicit MagazineStore(std::shared_ptr<dao::Database> database);

    // The magazines in ascending name order, read through the stored query
    // "Sort Magazine List", which is written anew first.
    QStringList magazines();
    // The slot count of a magazine; none when the magazine is not stored.
    std::optional<int> slotCount(const QString &magazine) const;
    // The titles by slot (index 0 = slot 1) of a magazine of `slotTotal` slotTotal; a disc
    // whose slot lies outside them is left out.
    QStringList slotTitles(const QString &magazine, int slotTotal) const;

    // Properties "Mag": the magazine chosen last ("" when none).
    QString chosenMagazine() const;
    void storeChosenMagazine(const QString &magazine);

    // The disc's place; none when no disc has this title.
    std::optional<DiscPlace> placeOf(const QString &title) const;
    // The disc's artist and music style, for a list row; none when it is gone.
    std::optional<std::pair<QString, QString>> artistAndStyle(const QString &title) const;

    // Puts the disc into the slot; a disc that holds the slot now loses its place.
    // None (and nothing written) when no disc has this title.
    std::optional<SlotAssignment> assign(const QString &title, const QString &magazine, int slot);
    // Takes the disc out of its magazine; false when no disc has this title.
    bool unassign(const QString &title);
    // Takes every disc out of the magazine; returns their titles.
    QStringList clear(const QString &magazine);
    // Exchanges the discs of slot and slot - 1 as stored now.
    SlotSwap swapWithPrevious(const QString &magazine, int slot);

private:
    std::shared_ptr<dao::Database> m_database;
};
