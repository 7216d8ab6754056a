#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz input for the reply and entry readers: the bytes are read as a
// server's reply body, as a query answer, as a read answer and as an xmcd entry.
// Whatever they hold, what the readers pass on must keep every bound and check
// (categories, disc ids, counts), and an entry read must come back the same after
// it is written out and read again. Returns false when a reader broke that promise.
namespace CddbFuzz {

bool replyAndEntry(const std::uint8_t *data, std::size_t size);

} // namespace CddbFuzz
