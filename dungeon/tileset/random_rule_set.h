#pragma once
// The random layout generator: the rule set that joins tile templates at their connectors into a
// board layout, then has the scene build and populate it, and the receiver its tile providers hand
// their candidates to. The same rule set turns a layout into board geometry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/board_records.h"
#include "dungeon/tileset/connector.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/tile_template.h"
#include "engine/storage/random_engine.h"

class EmwBoard;
class EmwDungeonBase;
class EmwIDungPopulator;
class EmwIRandomTileProvider;

class EmwIRandomTilesReceiver {
 public:
  virtual ~EmwIRandomTilesReceiver() = default;
  virtual void ReceiveTile(EmwTileTemplate* tile, float weight) = 0;
};

// Collects the pairs handed to it, with their total weight.
class SimpleTileReceiver : public EmwIRandomTilesReceiver {
 public:
  void ReceiveTile(EmwTileTemplate* tile, float weight) override {
    tiles.emplace_back(tile, weight);
    total += weight;
  }
  std::vector<std::pair<EmwTileTemplate*, float>> tiles;
  float total = 0;
};

// A placed tile of a layout: the template, its bounding rectangle in board coordinates, its position
// and function; `entry` is its tile-table entry, -1 for a layout rebuilt from a saved board.
struct EmwLayoutTile {
  // The template placed at a position, its outline's bounding rectangle moved there.
  static EmwLayoutTile At(EmwTileTemplate* tile, int32_t x, int32_t y, uint8_t function, int entry = -1);

  EmwTileTemplate* tile = nullptr;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t x = 0, y = 0;
  uint8_t function = 0;
  int entry = -1;
};

class EmwRandomRuleSet : public Vyr::DynGroupHelper<Vyr::Object>,
                         public Vyr::CPreviewable,
                         public Vyr::IDuplicatable,
                         public EmwIRandomTilesReceiver {
  VYR_DECLARE_CLASS(EmwRandomRuleSet)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  static constexpr int kVersionChannels = 10;
  static constexpr int kTryBudget = 5000;
  static constexpr int kMaxBudget = 50000;
  // Boards are a few dozen sectors; a saved board asking for more than this is refused.
  static constexpr double kMaxSectors = 65536;
  enum Group : Vyr::VyrGroup { TILES = 0, POPULATORS = 1 };

  struct Link {
    int target;  // tile-table entry
    int32_t dx, dy;
    EmwConnector* connector;  // the target's connector
  };
  struct ConnectorRecord {
    EmwConnector* connector;
    std::vector<Link> links;
  };
  struct Entry {
    EmwTileTemplate* tile;  // not counted: the tileset owns it
    float weight;
    float pathLength = 0;
    uint8_t spare[2] = {0, 0};
    std::vector<ConnectorRecord> connectors;
  };

  explicit EmwRandomRuleSet(std::string name = std::string());
  ~EmwRandomRuleSet() override;

  // The groups' members, version 4, the ten version lists, the build window and the multiplier.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void ReceiveTile(EmwTileTemplate* tile, float weight) override;

  // Rebuilds the tile table: the providers' pairs, their connections and path lengths.
  void RebuildConnectors();
  // Tries seeds until a layout is built, relaxing the function counts pass by pass. The scene, with
  // one reference for the caller, or null.
  EmwDungeonBase* GenerateRandomDungeon(EmwGenerationOptions& options, EmwDungeonBase* scene);
  // The same into any board: a scene, or a board plan on a worker. False when no layout was built.
  bool GenerateRandomBoard(EmwGenerationOptions& options, EmwBoard& board);
  // One try with the options' seed; true when the board was built.
  bool TryGenerateDungeon(EmwGenerationOptions& options, EmwBoard* board, int tryIndex);
  // Builds the board of a layout (the rule set may be null).
  static void InitGeometry(EmwRandomRuleSet* ruleSet, EmwBoard* board, std::vector<EmwLayoutTile> layout,
                           bool skipSerializedObjects);
  // The sector grid a layout needs (its rectangles widened by 10 on every side); false when it
  // exceeds the 16-bit sector counts or kMaxSectors in all.
  static bool GridSize(const std::vector<EmwLayoutTile>& layout, float verticalScale, int& width, int& height);
  // Whether the outlines, closed polygons in board coordinates, cross or touch.
  static bool OutlinesCross(const std::vector<Vyr::Point2D<int32_t>>& a, const std::vector<Vyr::Point2D<int32_t>>& b);
  // The connector-record bounds of the next tile's candidates: from whether more path is needed,
  // the open ends left, the function items left, the sarcophagi asked for and those placed.
  static void CandidateBounds(bool need, size_t openEndsLeft, uint32_t items, uint32_t sarcophagi, uint32_t placed,
                              size_t& cMin, size_t& cMax);
  // Whether a template's tile serves a function: its own, or one of its function children for 10.
  static bool Serves(EmwTileTemplate* tile, uint8_t function);

  const std::vector<Entry>& GetTileTable() const { return table_; }
  Vyr::StdListDynGroup<EmwIRandomTileProvider>& Tiles() { return tiles_; }
  Vyr::StdListDynGroup<EmwIDungPopulator>& Populators() { return populators_; }
  EmwTileset* FindTileset();

  float GetStartModNorm() const { return windowStart / 200.0f; }
  float GetEndModNorm() const { return windowEnd / 200.0f; }
  void SetStartModNorm(float value) { windowStart = WindowByte(value); }
  void SetEndModNorm(float value) { windowEnd = WindowByte(value); }

  std::array<std::vector<uint8_t>, kVersionChannels> versionLists;
  uint8_t windowStart = 0;
  uint8_t windowEnd = 200;
  float sarcophagusMultiplier = 1.0f;

 private:
  struct OpenEnd {
    EmwLayoutTile tile;
    size_t record;
  };
  static uint8_t WindowByte(float value);
  void Connect(int a, int b);
  bool IsDeadEnd(const Link& link) const;
  // One weighted pick among candidates; -1 when there is none.
  int PickWeighted(Vyr::RandomEngine& random);
  int PickStart(Vyr::RandomEngine& random, uint8_t function);
  const Link* PickLink(Vyr::RandomEngine& random, const ConnectorRecord& record, size_t cMin, size_t cMax,
                       uint8_t function);
  EmwLayoutTile Place(int entry, int32_t x, int32_t y, uint8_t function) const;
  bool PlacementFits(const std::vector<EmwLayoutTile>& layout, const std::deque<OpenEnd>& openEnds,
                     const EmwLayoutTile& joined, const Link& link);

  Vyr::StdListDynGroup<EmwIRandomTileProvider> tiles_;
  Vyr::StdListDynGroup<EmwIDungPopulator> populators_;
  std::vector<Entry> table_;
  // The link pick's candidates, reused from call to call.
  std::vector<std::pair<const Link*, float>> candidates_;
};
