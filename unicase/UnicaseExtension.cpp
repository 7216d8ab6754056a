// A loadable SQLite extension that registers the catalogue's UNICASE collation, so
// that the sqlite3 shell and other SQLite tools can sort, compare and check the
// catalogue's text columns:   sqlite3 Orvak.mdb   then   .load build/lib/libunicase
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/dao/TextFold.h"

namespace {

int collate(void *, int na, const void *a, int nb, const void *b)
{
    return dao::TextFold::compareUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_unicase_init(sqlite3 *db, char **,
                                                                           const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation_v2(db, "UNICASE", SQLITE_UTF8, nullptr, collate, nullptr);
}
