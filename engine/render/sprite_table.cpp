#include "engine/render/sprite_table.h"

#include <cstring>

#include "engine/storage/file.h"

namespace Vyr {

namespace {

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

bool ReadSpriteTableHeader(File& file, SpriteTableHeader& header) {
  header = SpriteTableHeader{};
  char magic[3] = {};
  if (file.Read(magic, 3) == 3 && std::memcmp(magic, SpriteTableFormat::kMagic, 3) == 0) {
    uint8_t version = 0;
    file.Read(&version, 1);
    header.hasCompositeFlags = version != 0;
  } else {
    file.Seek(0, File::SEEK_FROM_START);
  }
  uint8_t bytes[12] = {};
  if (file.Read(bytes, 4) < 4) return false;
  file.Read(bytes + 4, 8);
  header.count = GetU32(bytes);
  header.width = GetU32(bytes + 4);
  header.height = GetU32(bytes + 8);
  return true;
}

bool ReadSpriteRecord(File& file, bool hasCompositeFlag, SpriteRecord& record) {
  uint8_t bytes[SpriteTableFormat::kRecordSize] = {};
  int size = hasCompositeFlag ? SpriteTableFormat::kRecordSize : SpriteTableFormat::kOldRecordSize;
  int got = file.Read(bytes, size);
  const uint8_t* p = bytes;
  if (hasCompositeFlag) record.composite = *p++ != 0;
  record.width = GetU16(p) & 0x7FFF;
  record.height = GetU16(p + 2);
  record.hotX = static_cast<int16_t>(GetU16(p + 4));
  record.hotY = static_cast<int16_t>(GetU16(p + 6));
  record.firstPart = GetU32(p + 8);
  record.lastPart = GetU32(p + 12);
  record.unusedTop = GetU32(p + 16);
  record.unusedBottom = GetU32(p + 20);
  return got == size;
}

void WriteSpriteTable(File& file, const std::vector<SpriteRecord>& records, uint32_t width, uint32_t height) {
  uint8_t header[SpriteTableFormat::kHeaderSize];
  std::memcpy(header, SpriteTableFormat::kMagic, 3);
  header[3] = SpriteTableFormat::kVersion;
  PutU32(header + 4, static_cast<uint32_t>(records.size()));
  PutU32(header + 8, width);
  PutU32(header + 12, height);
  file.Write(header, sizeof header);
  for (const SpriteRecord& r : records) {
    uint8_t bytes[SpriteTableFormat::kRecordSize];
    bytes[0] = r.composite ? 1 : 0;
    PutU16(bytes + 1, static_cast<uint16_t>(r.width & 0x7FFF));
    PutU16(bytes + 3, r.height);
    PutU16(bytes + 5, static_cast<uint16_t>(r.hotX));
    PutU16(bytes + 7, static_cast<uint16_t>(r.hotY));
    PutU32(bytes + 9, r.firstPart);
    PutU32(bytes + 13, r.lastPart);
    PutU32(bytes + 17, r.unusedTop);
    PutU32(bytes + 21, r.unusedBottom);
    file.Write(bytes, sizeof bytes);
  }
}

}  // namespace Vyr
