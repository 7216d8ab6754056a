// libFuzzer entry: the CUE sheet reader.
#include "platform/mci/fuzz/SheetFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!SheetFuzz::cueSheet(data, size))
        std::abort();
    return 0;
}
