// What the fuzz targets of the shared things (codes and pack archives) feed with
// arbitrary bytes; the same entries replay the kept corpus as ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillane::fuzz {

// Any bytes as a code: read; a code that reads must give the same record when it
// is written as a code again and read back.
void DecodeCodeBytes(const std::uint8_t* data, std::size_t size);

// Any bytes as a pack archive: read in memory with every limit; a pack that
// reads must have stages numbered from 001 without a gap, each a whole record.
void ReadPackArchiveBytes(const std::uint8_t* data, std::size_t size);

}  // namespace quillane::fuzz
