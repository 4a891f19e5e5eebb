/*
 * Lays sprites out on shelves in one image, draws them, and turns their places into records with
 * texture coordinates. Layout runs first over the whole map, because the image height must be
 * known before the canvas exists and before any coordinate can be divided by it. The positions
 * found there are shared by the drawing pass and the record pass. Sprites that borrow another's
 * art are skipped in the first two passes and resolved in the last. A picture on its own takes a
 * shorter path with no layout and no table.
 */
#include "tools/content_builder/sprite_sheet.h"

#include <algorithm>
#include <vector>

#include "engine/render/sprite_table.h"
#include "engine/storage/vector_file.h"

namespace Vyr::Content {

namespace {

// Place fills one pixel around each sprite, so a gap of two gives each neighbour its own border.
// An 8 pixel sprite at x = 2 covers 2 to 9 with borders at 1 and 10; the next starts at 12 with
// its border at 11.
constexpr int kPadding = 2;

// Copies a sprite into the sheet and repeats its border pixels into the padding, so that filtered
// sampling at the sprite's edge never reads a neighbour.
void Place(Canvas& sheet, Canvas& sprite, int x, int y) {
  int w = int(sprite.Width()), h = int(sprite.Height());
  for (int sy = -1; sy <= h; ++sy)
    for (int sx = -1; sx <= w; ++sx) {
      // The loops run one pixel past each side and clamping maps -1 to 0 and w to w - 1, which
      // fills the corners too. The target position must leave a pixel free on every side.
      uint32_t colour = sprite.At(std::clamp(sx, 0, w - 1), std::clamp(sy, 0, h - 1));
      uint8_t* p = sheet.Image().pixels + (size_t(y + sy) * sheet.Width() + size_t(x + sx)) * 4;
      p[0] = uint8_t(colour);
      p[1] = uint8_t(colour >> 8);
      p[2] = uint8_t(colour >> 16);
      p[3] = uint8_t(colour >> 24);
    }
}

SpriteRecord WholeImage(uint32_t width, uint32_t height) {
  SpriteRecord r;
  r.width = uint16_t(width);
  r.height = uint16_t(height);
  r.hotX = int16_t(width / 2);
  r.hotY = int16_t(height / 2);
  r.right = 1;
  r.bottom = 1;
  return r;
}

bool Save(Canvas& canvas, const std::vector<SpriteRecord>& records, const std::string& imageName,
          const std::string& tableName, AtlasFiles& out, std::string& error) {
  // The image is encoded before `out` is touched, so a failure leaves the caller's files as they
  // were.
  StrongRef<VectorFile> tga(new VectorFile());
  if (!canvas.Image().SaveTGA(tga.Get())) {
    error = "cannot write " + imageName;
    return false;
  }
  StrongRef<VectorFile> table(new VectorFile());
  WriteSpriteTable(*table, records, canvas.Width(), canvas.Height());
  std::string descriptor = "c:" + imageName + "\ns:" + tableName + "\n";
  out.descriptor.assign(descriptor.begin(), descriptor.end());
  out.image = tga->Bytes();
  out.spriteTable = table->Bytes();
  return true;
}

}  // namespace

bool BuildSpriteSheet(const std::map<uint32_t, SpriteArt>& art, uint32_t width, uint32_t recordCount,
                      uint32_t placeholderKey, const std::string& imageName, const std::string& tableName,
                      AtlasFiles& out, std::string& error) {
  struct Cell {
    int x = 0, y = 0;
  };
  std::map<uint32_t, Cell> cells;
  int x = kPadding, y = kPadding, shelf = 0;
  for (const auto& [id, sprite] : art) {
    if (sprite.sameAs) continue;
    if (sprite.width + 2 * kPadding > int(width)) {
      error = imageName + ": sprite " + std::to_string(id) + " is wider than the sheet";
      return false;
    }
    // In a sheet 64 wide, sprites 20 wide land at x = 2 and 24; at 46 the third would need 68, so
    // it opens a new shelf below the tallest sprite of this one.
    if (x + sprite.width + kPadding > int(width)) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    cells[id] = {x, y};
    x += sprite.width + kPadding;
    shelf = std::max(shelf, sprite.height);
  }
  uint32_t height = 64;
  while (height < uint32_t(y + shelf + kPadding)) height *= 2;

  Canvas sheet(width, height);
  for (const auto& [id, sprite] : art) {
    if (sprite.sameAs) continue;
    Canvas piece(uint32_t(sprite.width), uint32_t(sprite.height));
    sprite.draw(piece);
    Place(sheet, piece, cells[id].x, cells[id].y);
  }

  const float w = float(width), h = float(height);
  std::vector<SpriteRecord> records(recordCount);
  records[0] = WholeImage(width, height);
  for (uint32_t id = 1; id < recordCount; ++id) {
    // Art with an id of recordCount or more is still packed but gets no record of its own; it can
    // serve as placeholder or shared art.
    uint32_t key = art.count(id) ? id : placeholderKey;
    auto found = art.find(key);
    if (found != art.end() && found->second.sameAs) {
      // Sharing is followed one step only: art that points to art which itself shares fails the
      // build below.
      key = found->second.sameAs;
      found = art.find(key);
    }
    if (found == art.end() || found->second.sameAs) {
      error = imageName + ": sprite " + std::to_string(id) + " has no art";
      return false;
    }
    // All values come from the art finally found, so the size, hot spot and scale set on a sharing
    // entry go unread.
    const SpriteArt& sprite = found->second;
    const Cell& cell = cells[key];
    SpriteRecord& r = records[id];
    // Only the size and hot spot are scaled, not the texture coordinates: art 32 wide at scale 2
    // gets width 64 and a centre of 32, yet still samples 32 pixels.
    const int scale = std::max(1, sprite.drawnScale);
    r.width = uint16_t(sprite.width * scale);
    r.height = uint16_t(sprite.height * scale);
    r.hotX = int16_t((sprite.hotX >= 0 || sprite.exactHot ? sprite.hotX : sprite.width / 2) * scale);
    r.hotY = int16_t((sprite.hotY >= 0 || sprite.exactHot ? sprite.hotY : sprite.height / 2) * scale);
    r.left = cell.x / w;
    r.right = (cell.x + sprite.width) / w;
    r.top = cell.y / h;
    r.bottom = (cell.y + sprite.height) / h;
  }
  return Save(sheet, records, imageName, tableName, out, error);
}

bool BuildSinglePicture(Canvas& canvas, const std::string& imageName, AtlasFiles& out, std::string& error) {
  StrongRef<VectorFile> tga(new VectorFile());
  if (!canvas.Image().SaveTGA(tga.Get())) {
    error = "cannot write " + imageName;
    return false;
  }
  std::string descriptor = "c:" + imageName + "\n";
  out.descriptor.assign(descriptor.begin(), descriptor.end());
  out.image = tga->Bytes();
  // Cleared so that an `out` used before doesn't keep an old table that the descriptor no longer
  // names.
  out.spriteTable.clear();
  return true;
}

}  // namespace Vyr::Content
