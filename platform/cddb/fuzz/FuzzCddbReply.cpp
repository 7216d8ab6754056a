// libFuzzer entry: the CDDB reply and xmcd entry readers.
#include "platform/cddb/fuzz/CddbFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!CddbFuzz::replyAndEntry(data, size))
        std::abort();
    return 0;
}
