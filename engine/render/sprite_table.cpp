/*
 * Converts sprite tables between a file and SpriteRecord, placing each field by its byte offset so
 * that the struct's memory layout never reaches the file. The header has to be read first, since
 * its composite flag decides the record size that ReadSpriteRecord uses.
 */
#include "engine/render/sprite_table.h"

#include <cstring>

#include "engine/storage/byte_order.h"
#include "engine/storage/file.h"

namespace Vyr {

bool ReadSpriteTableHeader(File& file, SpriteTableHeader& header) {
  header = SpriteTableHeader{};
  char magic[3] = {};
  if (file.Read(magic, 3) == 3 && std::memcmp(magic, SpriteTableFormat::kMagic, 3) == 0) {
    uint8_t version = 0;
    file.Read(&version, 1);
    header.hasCompositeFlags = version != 0;
  } else {
    // Without the magic, the bytes just read belong to the count, so reading starts over.
    file.Seek(0, File::SEEK_FROM_START);
  }
  uint8_t bytes[12] = {};
  // Only the count is required; a width or height the file lacks reads as 0.
  if (file.Read(bytes, 4) < 4) return false;
  file.Read(bytes + 4, 8);
  header.count = LoadLE<uint32_t>(bytes);
  header.width = LoadLE<uint32_t>(bytes + 4);
  header.height = LoadLE<uint32_t>(bytes + 8);
  return true;
}

bool ReadSpriteRecord(File& file, bool hasCompositeFlag, SpriteRecord& record) {
  // Bytes missing after a short read stay 0 and are still stored in the record, even though the
  // result is then false.
  uint8_t bytes[SpriteTableFormat::kRecordSize] = {};
  int size = hasCompositeFlag ? SpriteTableFormat::kRecordSize : SpriteTableFormat::kOldRecordSize;
  int got = file.Read(bytes, size);
  const uint8_t* p = bytes;
  // Stepping over the flag byte lets both forms share the offsets below. Without a flag, the
  // composite bit keeps its former value.
  if (hasCompositeFlag) record.composite = *p++ != 0;
  record.width = LoadLE<uint16_t>(p) & 0x7FFF;
  record.height = LoadLE<uint16_t>(p + 2);
  record.hotX = static_cast<int16_t>(LoadLE<uint16_t>(p + 4));
  record.hotY = static_cast<int16_t>(LoadLE<uint16_t>(p + 6));
  record.firstPart = LoadLE<uint32_t>(p + 8);
  record.lastPart = LoadLE<uint32_t>(p + 12);
  record.unusedTop = LoadLE<uint32_t>(p + 16);
  record.unusedBottom = LoadLE<uint32_t>(p + 20);
  return got == size;
}

void WriteSpriteTable(File& file, const std::vector<SpriteRecord>& records, uint32_t width, uint32_t height) {
  uint8_t header[SpriteTableFormat::kHeaderSize];
  std::memcpy(header, SpriteTableFormat::kMagic, 3);
  header[3] = SpriteTableFormat::kVersion;
  StoreLE<uint32_t>(header + 4, static_cast<uint32_t>(records.size()));
  StoreLE<uint32_t>(header + 8, width);
  StoreLE<uint32_t>(header + 12, height);
  file.Write(header, sizeof header);
  for (const SpriteRecord& r : records) {
    uint8_t bytes[SpriteTableFormat::kRecordSize];
    bytes[0] = r.composite ? 1 : 0;
    StoreLE<uint16_t>(bytes + 1, static_cast<uint16_t>(r.width & 0x7FFF));
    StoreLE<uint16_t>(bytes + 3, r.height);
    StoreLE<uint16_t>(bytes + 5, static_cast<uint16_t>(r.hotX));
    StoreLE<uint16_t>(bytes + 7, static_cast<uint16_t>(r.hotY));
    // These words share storage with left, right, top and bottom, so a plain sprite's coordinates
    // are written as their bit patterns.
    StoreLE<uint32_t>(bytes + 9, r.firstPart);
    StoreLE<uint32_t>(bytes + 13, r.lastPart);
    StoreLE<uint32_t>(bytes + 17, r.unusedTop);
    StoreLE<uint32_t>(bytes + 21, r.unusedBottom);
    file.Write(bytes, sizeof bytes);
  }
}

}  // namespace Vyr
