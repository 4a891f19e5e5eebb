#pragma once
// The battle board as the battle logic sees it: a disc around the arena centre cut into angular
// sectors and range rings, sampled by a fixed 94 x 94 grid of 16-unit cells; space filters and
// ordered queries that pick cells of that grid.
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"

class DskDungeon;

class DskDungeonSpaceFilter {
 public:
  virtual ~DskDungeonSpaceFilter() = default;
  // Whether the candidate point passes.
  virtual bool Test(float x, float y, DskDungeon* dungeon) = 0;
  // The filter's place in a query: lower values are tested first.
  virtual int32_t GetPriority() = 0;
  // Around one evaluation of a query, while nothing on the board moves: a filter may gather once what
  // every cell's test would otherwise look up again.
  virtual void BeginQuery(DskDungeon*) {}
  virtual void EndQuery() {}
};

// An ordered list of shared filters, kept in ascending order of priority.
class DskDungeonSpaceQuery {
 public:
  // Goes before the first filter of equal or greater priority, so the newest of equals comes first.
  void AddFilter(std::shared_ptr<DskDungeonSpaceFilter> filter);
  const std::vector<std::shared_ptr<DskDungeonSpaceFilter>>& Filters() const { return filters_; }

 private:
  std::vector<std::shared_ptr<DskDungeonSpaceFilter>> filters_;
};

// A plain value: copying it copies every field, its random engine included.
class DskDungeonSpace {
 public:
  static constexpr int kGridSize = 94;
  static constexpr int kCellCount = kGridSize * kGridSize;
  static constexpr float kCellSize = 16.0f;
  static constexpr float kHalfExtent = 752.0f;
  // Inner and outer radius of range rings 0 and 1.
  static constexpr float kRingRadii[2][2] = {{100.0f, 370.0f}, {370.0f, 750.0f}};

  using ScoreFunction = std::function<float(Vyr::Point2D<float>, DskDungeon*)>;

  void Init(uint32_t sectorCount, DskDungeon* dungeon, uint32_t seed, float centreX, float centreY);

  // The rings around the centre by squared distance: inner below 10000, near (range ring 0) below
  // 136900, far (range ring 1) below 562500, outside from there on.
  enum Ring : int32_t { RING_INNER = 0, RING_NEAR = 1, RING_FAR = 2, RING_OUTSIDE = 3 };

  int32_t GetSectorIndex(float x, float y) const;
  Ring GetRing(float x, float y) const;
  // 0 or 1 for a point in that ring around the centre, 2 for none.
  int GetRangeRing(float x, float y) const;
  // Tests every cell with the query from that origin; leaves the passing cells' bits set.
  uint32_t EvaluateQuery(const DskDungeonSpaceQuery& query, float originX, float originY);
  // A passing cell picked uniformly at random with the space's engine.
  std::optional<Vyr::Point2D<float>> FindRandomFreePosition(const DskDungeonSpaceQuery& query);
  // A passing cell with the highest score; ties broken with the shared random generator.
  std::optional<Vyr::Point2D<float>> FindPosition(const DskDungeonSpaceQuery& query, ScoreFunction score);

  uint32_t GetSectorCount() const { return sectorCount_; }
  float GetCentreX() const { return centreX_; }
  float GetCentreY() const { return centreY_; }
  DskDungeon* GetDungeon() const;
  bool CellPassed(int index) const { return cellBits_.test(static_cast<size_t>(index)); }
  float CellScore(int index) const { return cellScores_[static_cast<size_t>(index)]; }
  float GetMinScore() const { return minScore_; }
  float GetMaxScore() const { return maxScore_; }
  Vyr::RandomEngine& Engine() { return engine_; }

 private:
  Vyr::Point2D<float> JitteredOrigin();
  // The sample point of a cell of the grid laid from the origin.
  static Vyr::Point2D<float> CellPoint(Vyr::Point2D<float> origin, int index);

  uint32_t sectorCount_ = 1;
  float centreX_ = 0, centreY_ = 0;
  Vyr::RandomEngine engine_;
  Vyr::WeakRef dungeon_;
  std::bitset<kCellCount> cellBits_;
  std::vector<float> cellScores_ = std::vector<float>(kCellCount, 0.0f);
  float minScore_ = 0, maxScore_ = 0;
};

namespace DskSpaceFilters {

// The point's sector, in the dungeon's own space, is one of the list.
class Sector : public DskDungeonSpaceFilter {
 public:
  explicit Sector(std::vector<int32_t> sectors_) : sectors(std::move(sectors_)) {}
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 1; }
  std::vector<int32_t> sectors;
};

// Within the circle; the rim counts as inside.
class Circle : public DskDungeonSpaceFilter {
 public:
  Circle(float x, float y, float r) : centreX(x), centreY(y), radius(r) {}
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 1; }
  float centreX, centreY, radius;
};

// The point's range ring is one of the list.
class Range : public DskDungeonSpaceFilter {
 public:
  explicit Range(std::vector<uint8_t> rings_) : rings(std::move(rings_)) {}
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 2; }
  std::vector<uint8_t> rings;
};

// The point is on the floor.
class FloorTest : public DskDungeonSpaceFilter {
 public:
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 3; }
};

// A circle at the point touches no wall and overlaps no blocking object.
class Collision : public DskDungeonSpaceFilter {
 public:
  explicit Collision(float r) : radius(r) {}
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 5; }
  float radius;
};

// A footprint at the point overlaps no object's footprint.
class DeltoidCollision : public DskDungeonSpaceFilter {
 public:
  DeltoidCollision(float w, float upper, float lower, float offset)
      : width(w), upperExtent(upper), lowerExtent(lower), verticalOffset(offset) {}
  bool Test(float x, float y, DskDungeon* dungeon) override;
  int32_t GetPriority() override { return 10; }
  // The board's footprints, gathered once for all the cells of a query.
  void BeginQuery(DskDungeon* dungeon) override;
  void EndQuery() override;
  float width, upperExtent, lowerExtent, verticalOffset;

 private:
  bool gathered_ = false;
  std::vector<EmwDeltoidShape> shapes_;
};

// A test of the caller's, at the caller's priority.
class LambdaTest : public DskDungeonSpaceFilter {
 public:
  using Fn = std::function<bool(Vyr::Point2D<float>, DskDungeon*)>;
  LambdaTest(Fn fn, int32_t priority_) : test(std::move(fn)), priority(priority_) {}
  bool Test(float x, float y, DskDungeon* dungeon) override { return test({x, y}, dungeon); }
  int32_t GetPriority() override { return priority; }
  Fn test;
  int32_t priority;
};

}  // namespace DskSpaceFilters
