#pragma once
// A board being built: the sector grid's geometry (per-sector quads, wall edges, floor flags), the
// path network, the reference points and the placed tiles, with the floor and wall tests that decide
// where a build may put an object. A scene is a board that makes its objects as they are built. A
// board plan is one that a worker fills: it keeps every object as a recipe, and the scene made from
// it on the main thread makes them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/board_records.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/path_network.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class Object;
class Texture;
}  // namespace Vyr

class EmwIDungPopulator;
class EmwRandomRuleSet;
class EmwTileset;
struct EmwLayoutTile;

// One-sided wall segment: only an object on the side its normal points to collides with it. The
// normal points to the right of start -> end.
struct EmwWallEdge {
  float startX, startY, endX, endY;
  float normalX, normalY;
};

// One 400 x 400 sector of the scene's grid.
struct EmwDungCell {
  static constexpr int kLayerCount = 10;

  EmwDungObj* objects = nullptr;  // head of the sector's list; new objects go to the head
  std::vector<DX8::Vertex> layerVertices[kLayerCount];
  // One entry per quad of layer 9: a texture (counted by a scene) and its blend mode.
  std::vector<std::pair<Vyr::Texture*, uint32_t>> layer9Textures;
  // Plain edges first, then the special ones, then the temporary ones.
  std::vector<EmwWallEdge> edges;
  float lastUpdateTime = 0;
  uint16_t specialEdgeCount = 0;
  uint16_t tempEdgeCount = 0;
  uint8_t floor = 0;       // whether the sector's centre is on the floor
  uint8_t savedFloor = 0;  // the same without the temporary walls
  std::vector<EmwPathMark*> pathMarks;  // the footprints lying in the sector
};

// A reference point of the built tiles, in tile space.
struct EmwReferencePoint {
  float x, y;
  uint8_t direction;
};

// How a board object that an element built is made later, on the main thread, and what the
// placement tests of a board plan read of it until then.
struct EmwObjectRecipe {
  // A recipe for an object of that class with that position, radius and flags; `make` is still to set.
  static EmwObjectRecipe Of(const Vyr::Class* cls, float x, float y, float radius, uint32_t flags) {
    EmwObjectRecipe recipe;
    recipe.cls = cls;
    recipe.x = x;
    recipe.y = y;
    recipe.radius = radius;
    recipe.flags = flags;
    return recipe;
  }

  const Vyr::Class* cls = nullptr;  // the class `make` gives
  // The object's position (moves included), radius and flags as they will be.
  float x = 0, y = 0;
  float radius = EmwDungObj::kDefaultRadius;
  uint32_t flags = 0;
  // A drop collider's size; the placement of populators that avoid drop colliders reads it.
  bool dropCollider = false;
  float width = 0, height = 0;
  // A new object where the element built it.
  std::function<Vyr::StrongRef<EmwDungObj>()> make;
  // The moves since, replayed on the made object in their order.
  std::vector<Vyr::Point2D<float>> moves;

  // Made, with the moves replayed in the scene it goes to.
  Vyr::StrongRef<EmwDungObj> Make(EmwDungeonBase* scene) const;
};

// A board object a build made: at once (`object`), or as a recipe for the main thread.
struct EmwBuiltObject {
  EmwDungObj* object = nullptr;  // one reference
  Vyr::Object* companion = nullptr;
  std::shared_ptr<EmwObjectRecipe> recipe;

  float X() const { return object ? object->x : recipe->x; }
  float Y() const { return object ? object->y : recipe->y; }
  float Radius() const { return object ? object->radius : recipe->radius; }
  uint32_t Flags() const { return object ? object->flags : recipe->flags; }
  const char* ClassName() const;
};

// A build's modifier and version selectors when they are not the tileset's own.
struct EmwBuildState {
  float buildModifier = 0;
  std::array<uint8_t, 10> versionSelectors{};
};

class EmwBoard {
 public:
  static constexpr float kSectorSize = 400.0f;

  EmwBoard() = default;
  virtual ~EmwBoard();
  EmwBoard(const EmwBoard&) = delete;
  EmwBoard& operator=(const EmwBoard&) = delete;

  // The sector index of a coordinate, truncated toward zero; NaN gives -1, huge values an index far
  // outside any grid.
  static int SectorIndex(float coordinate);
  // Whether segment p -> q and segment a -> b cross; collinear segments count.
  static bool SegmentsCross(float px, float py, float qx, float qy, float ax, float ay, float bx, float by);
  static float PointSegmentDistanceSq(float px, float py, float ax, float ay, float bx, float by);
  // Whether a circle at (px, py) overlaps another's: the blocking test of placement.
  static bool CirclesOverlap(float radius, float px, float py, float otherRadius, float ox, float oy) {
    float both = radius + otherRadius;
    float dx = ox - px, dy = oy - py;
    return both * both > dx * dx + dy * dy;
  }

  // ---- the sector grid ----
  // An empty grid of width x height sectors, replacing any grid.
  virtual void AllocateGrid(uint16_t width, uint16_t height);
  bool HasGrid() const { return !grid_.empty(); }
  int GetGridWidth() const { return gridWidth_; }
  int GetGridHeight() const { return gridHeight_; }
  EmwDungCell* GetCell(int cx, int cy);
  bool IsPointOnFloor(float x, float y);
  bool IsPointOnFloorInCell(float x, float y, int cx, int cy);
  bool CircleHitsWall(float radius, float x, float y);
  // Adds a wall edge, split over the sectors it crosses; a negative sector is found from the edge.
  void AddWallEdge(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1);
  void RemoveTempWallColliders();
  void FixCellGeometryCenters();
  void FixCellGeomCenter(int cx, int cy);
  // A path segment between two points; its end nodes are found or added.
  void AddPathSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Moves the geometry, path, reference points, placed tiles and options of another board here.
  void TakeBoard(EmwBoard& from);

  // ---- where a build may put an object ----
  // On the floor unless the flags skip the test, clear of the walls when it collides with them,
  // clear of blocking objects when it blocks.
  bool Admits(float x, float y, float radius, uint32_t flags);
  // Whether a blocking object of the board overlaps the circle.
  virtual bool FindBlockingObj(float radius, float x, float y) = 0;
  virtual bool HasDropColliderAt(float x, float y) = 0;
  // Places a built object, tested first when asked; false when refused.
  virtual bool PlaceBuilt(EmwBuiltObject& built, bool test) = 0;
  // A placed built object is announced: to the populator that placed it (if any), then to itself.
  virtual void BuiltPlaced(EmwBuiltObject& built, EmwIDungPopulator* populator, int referencePoint) = 0;
  // Moves a built object that is not placed yet.
  virtual void MoveBuilt(EmwBuiltObject& built, float dx, float dy) = 0;
  // Whether builds for this board keep recipes instead of making objects; a scene makes them.
  virtual bool DefersObjects() const { return false; }
  // The state a build for this board reads instead of the tileset's; null: the tileset's.
  virtual const EmwBuildState* BuildState() const { return nullptr; }
  // The modifier and selectors of a geometry build; a scene keeps them on the tileset.
  virtual void SetBuildState(EmwTileset* tileset, EmwRandomRuleSet* ruleSet, const EmwBuildState& state);
  // A layer-9 texture entering a sector: a scene holds a reference on it.
  virtual void HoldSectorTexture(Vyr::Texture* texture) {}
  // The tileset's layer textures and background: a scene takes them, a plan leaves them for its scene.
  virtual void TakeTilesetTextures(EmwTileset* tileset) {}

  // ---- the layout generator's questions ----
  // The tileset of the board (a scene holds a reference on it).
  virtual void SetTileset(EmwTileset* tileset) { tileset_ = tileset; }
  EmwTileset* GetTileset() const { return tileset_; }
  // Asked before a layout is built.
  virtual bool AcceptLayout(int pathLength, int tryIndex) { return true; }
  // The function tiles the layout generator should place, appended to `items`.
  virtual void CollectFunctionItems(std::vector<EmwFunctionItem>& items, Vyr::RandomEngine& random);
  // Builds the board of a generated layout: geometry, the rule set's populators, clean-up.
  virtual void BuildFromLayout(const std::vector<EmwLayoutTile>& layout, Vyr::RandomEngine& random, float pathLength,
                               EmwRandomRuleSet* ruleSet, bool noOpenEnds);
  // For the log of a generation.
  virtual std::string GetBoardClassName() const = 0;

  EmwGenerationOptions generationOptions;
  std::vector<EmwPlacedTileRecord> placedTiles;
  std::vector<EmwPathNode> pathNodes;
  std::vector<EmwReferencePoint> referencePoints;
  float verticalScale = 1.0f;

 protected:
  EmwDungCell& Cell(int cx, int cy) { return grid_[static_cast<size_t>(cx)][static_cast<size_t>(cy)]; }
  // Clamped sector of a position (the border sector for a position off the grid).
  void PlacementSector(float x, float y, int& cx, int& cy) const;
  // The sectors within `reach` of a point, [x0, x1) x [y0, y1), clamped to the grid.
  void ReachWindow(float px, float py, float reach, int& x0, int& x1, int& y0, int& y1) const;

  std::vector<std::vector<EmwDungCell>> grid_;  // columns of rows
  int gridWidth_ = 0, gridHeight_ = 0;
  EmwTileset* tileset_ = nullptr;  // counted by a scene

 private:
  void AddWallEdgeToCell(int cx, int cy, uint8_t kind, float x0, float y0, float x1, float y1);
};
