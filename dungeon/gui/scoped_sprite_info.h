#pragma once
// Changes to the records of an inline-sprite table that last for one drawing: the scope remembers
// each record's value before its first change and puts it back when it ends. Records are chosen by
// index, or by the short sprite codes that texts use for them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"

namespace Vyr {
class SpriteInfoArray;
}

// The record index a sprite code names: any number of "z" (74 each) followed by one character from
// "0" to "y" (0 to 73). Nothing for any other text, the empty one and a lone "z" included.
std::optional<uint32_t> DecodeSpriteCharId(std::string_view code);

// Sets the scale of chosen records until the scope ends. Indices outside the table are skipped
// with a warning; a table destroyed meanwhile is left alone.
class ScopedSpriteInfoScale {
 public:
  ScopedSpriteInfoScale() = default;
  explicit ScopedSpriteInfoScale(Vyr::SpriteInfoArray* table);
  ~ScopedSpriteInfoScale();
  ScopedSpriteInfoScale(const ScopedSpriteInfoScale&) = delete;
  ScopedSpriteInfoScale& operator=(const ScopedSpriteInfoScale&) = delete;

  // The table the changes apply to; set before the first change.
  void SetTable(Vyr::SpriteInfoArray* table);
  void Scale(const std::vector<uint32_t>& indices, float scale);
  // The records the codes name; a code that names none is logged and skipped.
  void Scale(const std::vector<std::string_view>& codes, float scale);

 private:
  Vyr::WeakRef table_;
  std::unordered_map<uint32_t, float> saved_;  // the scale before this scope's first change
  std::vector<uint32_t> touched_;
};

// Moves the records the codes name by (dx, dy) until the scope ends. With no table, or dx and dy
// both 0, the scope changes nothing.
class ScopedSpriteInfoOffset {
 public:
  ScopedSpriteInfoOffset(const std::vector<std::string_view>& codes, Vyr::SpriteInfoArray* table, float dx,
                         float dy);
  ~ScopedSpriteInfoOffset();
  ScopedSpriteInfoOffset(const ScopedSpriteInfoOffset&) = delete;
  ScopedSpriteInfoOffset& operator=(const ScopedSpriteInfoOffset&) = delete;

 private:
  Vyr::WeakRef table_;
  std::unordered_map<uint32_t, std::pair<float, float>> saved_;  // the offset before the change
  std::vector<uint32_t> touched_;
};
