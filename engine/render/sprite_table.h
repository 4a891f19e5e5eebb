#pragma once
// Sprite records and the binary sprite-table format (".tga_ex").
#include <cstdint>
#include <vector>

namespace Vyr {

class File;

// One sprite of a texture: a rectangle with its hot spot. A composite sprite is drawn as the run of
// plain sprites from its first to its last part index; its own size and hot spot describe the run's
// bounding box.
struct SpriteRecord {
  uint16_t composite : 1;
  uint16_t width : 15;
  uint16_t height;
  // The hot spot's offset from the top-left corner, in pixels.
  int16_t hotX;
  int16_t hotY;
  // Relative to the texture's size; for a composite the first two words are part indices.
  union {
    struct {
      float left, right, top, bottom;
    };
    struct {
      uint32_t firstPart, lastPart, unusedTop, unusedBottom;
    };
  };

  SpriteRecord() : composite(0), width(0), height(0), hotX(0), hotY(0), left(0), right(0), top(0), bottom(0) {}
};

namespace SpriteTableFormat {
constexpr char kMagic[3] = {'v', 't', 'x'};
constexpr uint8_t kVersion = 1;
constexpr int kHeaderSize = 16;
constexpr int kRecordSize = 25;
// Records of the older form, and of version 0, carry no composite byte.
constexpr int kOldRecordSize = 24;
}  // namespace SpriteTableFormat

// What a sprite-table file says before its records.
struct SpriteTableHeader {
  bool hasCompositeFlags = false;
  uint32_t count = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads the header; false when the count cannot be read. The file is left at record 0.
bool ReadSpriteTableHeader(File& file, SpriteTableHeader& header);
// Reads one record in the header's form into `record` (fields the file lacks stay as they are).
bool ReadSpriteRecord(File& file, bool hasCompositeFlag, SpriteRecord& record);
// Writes the current form: header, then every record with its composite byte.
void WriteSpriteTable(File& file, const std::vector<SpriteRecord>& records, uint32_t width, uint32_t height);

}  // namespace Vyr
