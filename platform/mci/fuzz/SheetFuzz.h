#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz input for each sheet reader: the bytes are read as a sheet that
// lies in a folder of small data files (a.bin, a.wav, b.raw). A sheet that is
// read must give a disc that obeys every bound and whose audio can be read
// from start to end. Returns false when the reader broke that promise.
namespace SheetFuzz {

bool cueSheet(const std::uint8_t *data, std::size_t size);
bool tocSheet(const std::uint8_t *data, std::size_t size);

} // namespace SheetFuzz
