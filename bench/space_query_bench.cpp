// A space query with collision filters over a populated arena, against the empty query that only
// walks the grid: the cost of the filters per evaluation.
#include "bench/bench_ratios.h"

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

// Builds one walled arena of monsters and blocking props on first use, then evaluates two queries
// over the same space: one with three filters and one with none. Two benchmarks time the queries
// separately and report cells per second. A third alternates them within each iteration and keeps
// their time quotient as a counter, which is the figure printed at the end. The arena is shared by
// all three and nothing moves in it between evaluations, so each query meets the same layout every
// time.
constexpr int kSectors = 5;  // 2000 x 2000 units around the 1504-unit query grid
constexpr int kMonsters = 12;
constexpr int kProps = 60;

// A deltoid footprint for the footprint filter to test against.
class FootprintObj : public EmwDungObj {
 public:
  // The shape follows the object's current position but has a fixed size, the same 40, 15 and 15
  // that the footprint filter is built with below.
  bool GetDeltoid(EmwDeltoidShape& shape) override {
    shape.x = x;
    shape.y = y;
    shape.width = 40;
    shape.above = 15;
    shape.below = 15;
    shape.enabled = 1;
    return true;
  }
};

struct Arena {
  Vyr::StrongRef<DskDungeon> dungeon;
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
  std::vector<Vyr::StrongRef<EmwDungObj>> props;
  DskDungeonSpaceQuery filtered;
  // Stays without filters; adding one here would raise the baseline and lower the ratio.
  DskDungeonSpaceQuery empty;
};

Arena& TheArena() {
  // The lambda runs once, on the first call, so the cost of building falls outside the timed loops
  // as long as callers fetch the arena before their loop.
  static Arena a = [] {
    Vyr::Root::Get()->SetEchoToStdErr(false);
    Arena arena;
    arena.dungeon = new DskDungeon("bench");
    DskDungeon* d = arena.dungeon.Get();
    d->AllocateGrid(kSectors, kSectors);
    for (int cx = 0; cx < kSectors; ++cx)
      for (int cy = 0; cy < kSectors; ++cy) d->GetCell(cx, cy)->floor = d->GetCell(cx, cy)->savedFloor = 1;
    // A ring of walls around the arena and a pillar in the middle.
    d->AddWallEdge(-1, -1, 0, 1800, 200, 200, 200);
    // Each edge starts where the one before ended, and the fourth ends at (1800, 200), where the
    // first began, so the ring is closed.
    d->AddWallEdge(-1, -1, 0, 200, 200, 200, 1800);
    d->AddWallEdge(-1, -1, 0, 200, 1800, 1800, 1800);
    d->AddWallEdge(-1, -1, 0, 1800, 1800, 1800, 200);
    // The space is centred on (1000, 1000), the middle of the 2000-unit floor.
    d->GetSpace().Init(3, d, 1, 1000, 1000);
    // The fixed seed gives the same layout in every run. Monsters and props draw from one
    // generator in turn, so changing the number of monsters also moves every prop.
    std::mt19937 random(3);
    // Centres stay at least 100 units inside the walls at 200 and 1800, which leaves a monster of
    // radius 40 at least 60 units clear. Objects may still overlap one another.
    std::uniform_real_distribution<float> place(300.0f, 1700.0f);
    for (int i = 0; i < kMonsters; ++i) {
      Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*d, 0, 0);
      monster->x = place(random);
      monster->y = place(random);
      monster->radius = 40;
      d->InsertDungObj(monster.Get(), false);
      // The arena keeps a strong reference to each object, so they last as long as the arena does.
      arena.monsters.push_back(monster);
    }
    for (int i = 0; i < kProps; ++i) {
      Vyr::StrongRef<EmwDungObj> prop(new FootprintObj);
      prop->x = place(random);
      prop->y = place(random);
      prop->flags = EmwDungObj::FLAG_BLOCKING;
      d->InsertDungObj(prop.Get(), false);
      arena.props.push_back(prop);
    }
    arena.filtered.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    arena.filtered.AddFilter(std::make_shared<DskSpaceFilters::Collision>(30.0f));
    arena.filtered.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(40.0f, 15.0f, 15.0f, 0.0f));
    return arena;
  }();
  return a;
}

void BM_EvaluateFiltered(benchmark::State& state) {
  Arena& a = TheArena();
  DskDungeonSpace& space = a.dungeon->GetSpace();
  // 248 is 1000 less half of the 1504-unit grid. The result is handed to DoNotOptimize so that the
  // evaluation can't be discarded as unused.
  for (auto _ : state) benchmark::DoNotOptimize(space.EvaluateQuery(a.filtered, 248, 248));
  // One evaluation counts as kCellCount items, so the reported rate is in cells and not in
  // queries.
  state.SetItemsProcessed(state.iterations() * DskDungeonSpace::kCellCount);
}
BENCHMARK(BM_EvaluateFiltered)->Unit(benchmark::kMicrosecond);

void BM_EvaluateEmpty(benchmark::State& state) {
  Arena& a = TheArena();
  DskDungeonSpace& space = a.dungeon->GetSpace();
  for (auto _ : state) benchmark::DoNotOptimize(space.EvaluateQuery(a.empty, 248, 248));
  state.SetItemsProcessed(state.iterations() * DskDungeonSpace::kCellCount);
}
BENCHMARK(BM_EvaluateEmpty)->Unit(benchmark::kMicrosecond);

// Both in one loop, so that the ratio is measured under the same load.
void BM_FilteredToEmptyRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Arena& a = TheArena();
  DskDungeonSpace& space = a.dungeon->GetSpace();
  Clock::duration filtered{};
  Clock::duration empty{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(space.EvaluateQuery(a.filtered, 248, 248));
    // This one reading ends the filtered span and starts the empty one, so no time falls between
    // the two.
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(space.EvaluateQuery(a.empty, 248, 248));
    auto t2 = Clock::now();
    filtered += t1 - t0;
    empty += t2 - t1;
  }
  // Summed times are divided, not averaged per iteration: 90 ms filtered against 30 ms empty gives
  // 3.0. A zero empty time gives 0.0 instead of a division by zero.
  state.counters["filtered_to_empty"] =
      empty.count() > 0 ? static_cast<double>(filtered.count()) / static_cast<double>(empty.count()) : 0.0;
}
BENCHMARK(BM_FilteredToEmptyRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    // The counter is already a quotient, so the second operand is 1.0.
    VyrBench::PrintRatio("space_query_filtered_to_empty", r.Counter("BM_FilteredToEmptyRatio", "filtered_to_empty"),
                         1.0, "time of a floor, collision and footprint query / time of an empty query, one loop");
  });
}
