#pragma once
// The scratch object tileset elements build into: per-layer sprite quads with their tags, batches,
// the shared points and segment lists of the geometry, reference points and the board objects the
// elements created. One builder serves one build. A builder for a board plan (deferred) runs off the
// main thread: it keeps the elements' objects as recipes and holds no references on textures.
#include <array>
#include <cstdint>
#include <vector>

#include "dungeon/scene/board.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class Object;
class Texture;
}  // namespace Vyr
class EmwDungObj;
class EmwTileset;

class EmwDungeonBuilder {
 public:
  static constexpr int kLayerCount = 10;
  static constexpr int kGeometryKinds = 5;
  static constexpr int kFilterColours = 6;
  static constexpr size_t kMaxPoints = 65536;  // indices are 16-bit

  struct Rect {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool IsSet() const { return right >= left && bottom >= top; }
  };
  struct Segment {
    uint16_t first, second;
  };
  struct Layer9Texture {
    Vyr::Texture* texture = nullptr;  // one reference unless deferred
    uint32_t blendMode = 0;
  };
  using CreatedObject = EmwBuiltObject;
  struct RefPoint {
    float x, y;
    uint8_t direction;
  };
  struct Batch {
    std::array<uint32_t, kLayerCount> start{};
    std::array<uint32_t, kLayerCount> end{};
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };

  EmwDungeonBuilder(Vyr::RandomEngine& random, bool geometry, bool referencePoints, bool sprites, EmwTileset* tileset);
  ~EmwDungeonBuilder();
  EmwDungeonBuilder(const EmwDungeonBuilder&) = delete;
  EmwDungeonBuilder& operator=(const EmwDungeonBuilder&) = delete;

  // One quad (left-top, right-top, right-bottom, left-bottom) on a layer, moved by the tile position
  // and cut to the clip rectangle. A layer above 9 adds nothing.
  void AddTileSprite(uint8_t layer, uint32_t tag, const DX8::Vertex (&vertices)[4]);
  void BeginBatch(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void EndBatch();
  // The index of the point (tile position added), reusing a point closer than 10 units. False, with
  // an error logged, once the 16-bit indices are used up.
  bool AddPoint(int32_t x, int32_t y, uint16_t& index);
  // An edge of a geometry kind; a kind above 4 adds nothing.
  void AddSegment(uint8_t kind, uint16_t first, uint16_t second);
  void NarrowClip(const Rect& rect, bool intersect);
  // An object an element made; a deferred builder keeps it behind a recipe that hands it over.
  void AddCreatedObject(EmwDungObj* object, Vyr::Object* element);
  // An object an element describes: made at once, or kept as the recipe by a deferred builder.
  void AddBuiltObject(EmwObjectRecipe recipe, Vyr::Object* element);
  // The built object of a recipe: made at once (one reference), or the recipe when deferred.
  static EmwBuiltObject Built(EmwObjectRecipe recipe, Vyr::Object* element, bool deferred);
  // Drops the created objects.
  void ClearCreatedObjects();
  // Builds for that board: deferred for a plan, and with its build state when it has one.
  void ServeBoard(const EmwBoard& board);
  void AddRefPoint(float x, float y, uint8_t direction);
  // Sets the layer-9 texture entry of a quad, lengthening the list as needed.
  void SetLayer9Texture(uint32_t quad, Vyr::Texture* texture, uint32_t blendMode);
  // An even-odd test over the wall polylines (kinds 0 and 3, and 4 with the temporary walls).
  bool IsPointOnFloor(float x, float y, bool includeTemporary) const;
  // The tileset's sub-tile stride x / y; 1 without a tileset.
  float GetStrideRatio() const;
  // The next value of the build's generator as a uniform number in [0, 1).
  double Uniform() { return static_cast<double>(random.Next()) * (1.0 / 4294967296.0); }
  // The build modifier and a channel's version selector: the build state's, else the tileset's.
  float BuildModifier() const;
  uint8_t VersionSelector(uint8_t channel) const;

  uint32_t QuadCount(int layer) const { return static_cast<uint32_t>(layerVertices[layer].size() / 4); }

  std::array<std::vector<DX8::Vertex>, kLayerCount> layerVertices;
  std::array<std::vector<uint32_t>, kLayerCount> layerTags;
  std::vector<Layer9Texture> layer9Textures;
  EmwTileset* tileset;
  std::array<uint32_t, kFilterColours> filterColours{};
  Vyr::RandomEngine& random;
  int32_t tileX = 0, tileY = 0;
  Rect clip;
  std::vector<std::array<int32_t, 2>> points;
  std::array<std::vector<Segment>, kGeometryKinds> segments;
  std::vector<CreatedObject> createdObjects;
  std::vector<RefPoint> refPoints;
  std::vector<Batch> batches;
  uint32_t batchDepth = 0;
  bool geometrySwitch;
  bool spriteSwitch;
  bool batchingSwitch = false;
  bool refPointSwitch;
  bool deferred = false;
  const EmwBuildState* state = nullptr;
};
