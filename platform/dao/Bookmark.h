#pragma once

#include <QtGlobal>

namespace dao {

// A recordset's mark of one row; valid only with the recordset that gave it.
struct Bookmark
{
    qint64 id = -1;
    bool isValid() const { return id >= 0; }
    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

} // namespace dao
