#pragma once
// The .pac archive layout shared by the packages that read it and the packer that writes it.
// Every byte of the file (entry table and data alike) is stored exclusive-ored with kPacMask:
//   u32 entry count
//   per entry: u16 name length (at most kPacMaxNameLength), the name's bytes (relative path with
//              backslash separators, no terminator), u32 absolute data offset, u32 data size
//   the entries' data, each at its offset
// All numbers are little-endian. A later entry with an earlier entry's name replaces it.
#include <cstddef>
#include <cstdint>

namespace Vyr {

constexpr uint8_t kPacMask = 0x6B;
constexpr size_t kPacMaxNameLength = 127;
// The smallest table entry: the name length, an empty name, the offset and the size.
constexpr size_t kPacMinEntryBytes = 2 + 4 + 4;

}  // namespace Vyr
