/*
 * Changes scales or offsets in a shared sprite table and puts the old values back when the scope
 * object ends. Each scope stores a record's value at its first change in saved_ and lists the
 * changed indices in touched_, which the destructor walks. The table is held weakly and its size
 * checked again at the end, as it may die or shrink in between. Scopes that overlap on one table
 * must end in reverse order, since an inner one saves what the outer one has set.
 */
#include "dungeon/gui/scoped_sprite_info.h"

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/root.h"
#include "engine/text/text_markup.h"

namespace {

// The index a code names when the table has that record; else logs "<owner> -> Cannot convert
// <code> to idx" and answers nothing.
std::optional<uint32_t> RecordOfCode(std::string_view code, const Vyr::SpriteInfoArray& table, const char* owner) {
  std::optional<uint32_t> index = DecodeSpriteCharId(code);
  if (index && *index < table.GetCount()) return index;
  // A string_view need not end in a zero byte, which %s relies on, hence the copy.
  const std::string text(code);
  Vyr::Log(Vyr::LOG_WARNING, "%s -> Cannot convert %s to idx", owner, text.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<uint32_t> DecodeSpriteCharId(std::string_view code) {
  // The same rule as the text's sprite escape, which must take the whole code.
  const char* p = code.data();
  const char* end = p + code.size();
  // The parser moves p past what it has read, so p short of end means leftover text. "z5" gives 74
  // + 5 = 79, while "05" stops after the "0" and is refused.
  const uint32_t index = Vyr::TextMarkup::ParseSpriteEscapeId(p, end);
  if (index == Vyr::TextMarkup::kInvalidSprite || p != end) return std::nullopt;
  return index;
}

ScopedSpriteInfoScale::ScopedSpriteInfoScale(Vyr::SpriteInfoArray* table) { SetTable(table); }

// saved_ holds bare indices with no note of their table, so changing tables after a Scale call
// would put old values into the wrong one.
void ScopedSpriteInfoScale::SetTable(Vyr::SpriteInfoArray* table) { table_ = table; }

ScopedSpriteInfoScale::~ScopedSpriteInfoScale() {
  auto* table = table_.GetAs<Vyr::SpriteInfoArray>();
  if (!table) return;
  // An index scaled twice is listed twice; writing the same saved value again does no harm.
  for (uint32_t index : touched_) {
    if (index >= table->GetCount()) continue;  // the table shrank meanwhile
    auto saved = saved_.find(index);
    if (saved == saved_.end()) {
      Vyr::Log(Vyr::LOG_WARNING, "ScopedSpriteInfoScale -> logic error preserving scale");
      (*table)[index].scale = 1.0f;
    } else {
      (*table)[index].scale = saved->second;
    }
  }
}

void ScopedSpriteInfoScale::Scale(const std::vector<uint32_t>& indices, float scale) {
  auto* table = table_.GetAs<Vyr::SpriteInfoArray>();
  if (!table) return;
  for (uint32_t index : indices) {
    if (index >= table->GetCount()) {
      Vyr::Log(Vyr::LOG_WARNING, "ScopedSpriteInfoScale -> Cannot convert %u to idx", index);
      continue;
    }
    // try_emplace keeps the first value: a record at 1 that is scaled to 2 and then to 3 still
    // goes back to 1. The new scale replaces the old one and is not multiplied with it.
    saved_.try_emplace(index, (*table)[index].scale);
    touched_.push_back(index);
    (*table)[index].scale = scale;
  }
}

void ScopedSpriteInfoScale::Scale(const std::vector<std::string_view>& codes, float scale) {
  auto* table = table_.GetAs<Vyr::SpriteInfoArray>();
  if (!table) return;
  std::vector<uint32_t> indices;
  for (std::string_view code : codes)
    if (std::optional<uint32_t> index = RecordOfCode(code, *table, "ScopedSpriteInfoScale")) indices.push_back(*index);
  Scale(indices, scale);
}

ScopedSpriteInfoOffset::ScopedSpriteInfoOffset(const std::vector<std::string_view>& codes,
                                               Vyr::SpriteInfoArray* table, float dx, float dy) {
  // Leaves table_ empty, so the destructor has nothing to do either.
  if (!table || (dx == 0.0f && dy == 0.0f)) return;
  table_ = table;
  for (std::string_view code : codes) {
    std::optional<uint32_t> index = RecordOfCode(code, *table, "ScopedSpriteInfoOffset");
    if (!index) continue;
    Vyr::SpriteInfo& record = (*table)[*index];
    // Saved before the move, and only once. A code given twice moves its record by twice dx and
    // dy, yet the saved offset is still the original.
    saved_.try_emplace(*index, record.offsetX, record.offsetY);
    touched_.push_back(*index);
    record.offsetX += dx;
    record.offsetY += dy;
  }
}

ScopedSpriteInfoOffset::~ScopedSpriteInfoOffset() {
  auto* table = table_.GetAs<Vyr::SpriteInfoArray>();
  if (!table) return;
  for (uint32_t index : touched_) {
    if (index >= table->GetCount()) continue;
    Vyr::SpriteInfo& record = (*table)[index];
    auto saved = saved_.find(index);
    if (saved == saved_.end()) {
      Vyr::Log(Vyr::LOG_WARNING, "ScopedSpriteInfoOffset -> logic error preserving offset");
      record.offsetX = record.offsetY = 0.0f;
    } else {
      // The stored offset is written back instead of subtracting dx and dy, so repeated moves are
      // undone at once and no rounding error stays behind.
      record.offsetX = saved->second.first;
      record.offsetY = saved->second.second;
    }
  }
}
