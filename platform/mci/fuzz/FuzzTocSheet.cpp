// libFuzzer entry: the cdrdao table-of-contents reader.
#include "platform/mci/fuzz/SheetFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!SheetFuzz::tocSheet(data, size))
        std::abort();
    return 0;
}
