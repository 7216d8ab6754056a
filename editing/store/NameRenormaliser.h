#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace dao {
class Database;
}

// Re-normalising every stored name after a text option changed: each CD title,
// artist, music style, magazine and track title is given the form the text rules give
// it under the options now stored, in one transaction that also stores the changed
// option, so a failure or a kill leaves the catalogue wholly as before.
//
// Every row is read before anything is written. The placeholder artist and music
// style and results that would be empty are left alone. A new key that another row
// holds (or will hold) is not written: the row keeps its name and is reported. Track
// titles are cut at their field's 65 characters, music styles at 25, the other names
// at 50, and a moved article is never cut.
class NameRenormaliser
{
public:
    // An option to store in the same transaction: "FirstCap" or "Sort Display".
    struct Option
    {
        QString field;
        bool value = false;
    };
    // A row whose new name another row holds.
    struct Collision
    {
        QString table;
        QString name;
        QString newName;
    };
    struct Report
    {
        qint64 changed = 0;
        qint64 examined = 0;
        QList<Collision> collisions;
    };
    // Told the work done so far and the whole of it: every row counts once as it is
    // read and once as it is examined, so the whole is twice the number of rows. The
    // work done never goes back and ends equal to the whole.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit NameRenormaliser(std::function<std::shared_ptr<dao::Database>()> database);

    // Throws the layer's numbered error after the rollback; an option field other than
    // the two text options throws std::invalid_argument before anything is read.
    Report run(const std::optional<Option> &option, const Progress &progress = {});

    // "Process was successful.  <n> out of <m> items were changed.", followed by the
    // names that were not changed because their new names were taken.
    static QString reportText(const Report &report);

private:
    std::function<std::shared_ptr<dao::Database>()> m_database;
};
