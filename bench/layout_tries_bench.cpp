// Layout tries of the random generator with the rule set's tile table built once, against
// rebuilding the table before every try. The scene refuses every layout, so a try is the layout
// alone, without the geometry build.
#include <chrono>
#include <vector>

#include "bench/bench_ratios.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/random_tile.h"
#include "dungeon/tileset/tileset.h"
#include "engine/storage/root.h"

namespace {

using P = Vyr::Point2D<int32_t>;

// Builds a tileset of ten square rooms whose doors join in opposite pairs, then times
// TryGenerateDungeon with and without a RebuildConnectors call before it. TheSetup makes the
// tileset once and builds the table at its end, so the tries that reuse the table find it ready.
// TryOnce is the unit all three benchmarks share. The third one runs both kinds of try in a single
// loop, and its counter is what main prints.
class RefusingScene : public EmwDungeonBase {
 public:
  RefusingScene() : EmwDungeonBase("bench") {}
  bool AcceptLayout(int, int) override { return false; }
};

template <class T>
T* Add(Vyr::Object* container, T* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT) {
  // Returning the object with its own type lets the setup insert and configure it in one step.
  container->InsertObject(object, group, 1);
  return object;
}

struct Setup {
  Vyr::StrongRef<EmwTileset> tileset;
  // A plain pointer into the tileset, which holds the rule set among its generators.
  EmwRandomRuleSet* rules = nullptr;
  Vyr::StrongRef<RefusingScene> scene;
};

// Square rooms of 200 with doors on some of their four sides, a path from the centre to each door.
Setup& TheSetup() {
  static Setup setup = [] {
    Vyr::Root::Get()->SetEchoToStdErr(false);
    Setup s;
    s.tileset = new EmwTileset("bench");
    const char* names[4] = {"east", "west", "south", "north"};
    EmwConnector* doors[4];
    // The index is the side everywhere below: 0 east, 1 west, 2 south, 3 north. The door positions
    // and each room's list of sides rely on this order.
    for (int i = 0; i < 4; ++i) doors[i] = Add(s.tileset.Get(), new EmwConnector(names[i]), EmwTileset::CONNECTORS);
    // Steps by two, so 0 pairs with 1 and 2 with 3, and each pair is linked in both directions.
    for (int i = 0; i < 4; i += 2) {
      doors[i]->SetOtherSide(doors[i + 1]);
      doors[i + 1]->SetOtherSide(doors[i]);
    }
    const P at[4] = {{200, 100}, {0, 100}, {100, 200}, {100, 0}};
    s.rules = Add(s.tileset.Get(), new EmwRandomRuleSet("rooms"), EmwTileset::GENERATORS);
    struct Room {
      const char* name;
      std::vector<int> sides;
      uint8_t function;
      float weight;
    };
    // Only the first room has function 1, the value Options asks for as the start function.
    const Room rooms[] = {{"start", {0, 1, 2, 3}, 1, 1}, {"hall_ew", {0, 1}, 0, 3},  {"hall_ns", {2, 3}, 0, 3},
                          {"bend_es", {0, 2}, 0, 2},     {"bend_wn", {1, 3}, 0, 2},  {"tee", {0, 1, 2}, 0, 1},
                          {"end_e", {0}, 0, 1},          {"end_w", {1}, 0, 1},       {"end_s", {2}, 0, 1},
                          {"end_n", {3}, 0, 1}};
    for (const Room& room : rooms) {
      auto* tile = Add(s.tileset.Get(), new EmwTileTemplate(room.name), EmwTileset::TEMPLATES);
      tile->outline = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
      tile->tileFunction = room.function;
      for (int side : room.sides) {
        tile->InsertObject(doors[side]);
        // The door object is shared by several rooms, so its position is kept on the room's own
        // membership entry. That entry is the last one only right after the insertion above.
        tile->Connectors().Members().back()->position = at[side];
        auto* path = Add(tile, new EmwGeomElement("path"));
        path->kind = 1;
        path->points = {{100, 100}, at[side]};
      }
      auto* provider = Add(s.rules, new EmwRandomTile(room.name), EmwRandomRuleSet::TILES);
      provider->SetTemplate(tile);
      provider->weight = room.weight;
    }
    s.scene = new RefusingScene;
    // Has to come after all rooms and weights are in place, because the tries that reuse the table
    // never build it themselves.
    s.rules->RebuildConnectors();
    return s;
  }();
  return setup;
}

EmwGenerationOptions Options(int32_t seed) {
  EmwGenerationOptions options;
  options.seed = seed;
  options.startFunction = 1;
  options.pathLength = 2000;
  return options;
}

void TryOnce(Setup& s, int32_t seed, bool rebuild) {
  if (rebuild) s.rules->RebuildConnectors();
  // The options are made anew for each try, so nothing carries over from one to the next.
  EmwGenerationOptions options = Options(seed);
  benchmark::DoNotOptimize(s.rules->TryGenerateDungeon(options, s.scene.Get(), seed));
}

void BM_LayoutTryTableBuiltOnce(benchmark::State& state) {
  Setup& s = TheSetup();
  // Both single benchmarks start over at seed 1 on every call, so they go through the same
  // sequence of layouts.
  int32_t seed = 0;
  for (auto _ : state) TryOnce(s, ++seed, false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayoutTryTableBuiltOnce)->Unit(benchmark::kMicrosecond);

void BM_LayoutTryRebuildingTable(benchmark::State& state) {
  Setup& s = TheSetup();
  int32_t seed = 0;
  for (auto _ : state) TryOnce(s, ++seed, true);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayoutTryRebuildingTable)->Unit(benchmark::kMicrosecond);

// Both kinds of try with the same seeds in one loop, so the ratio is measured under the same load.
void BM_RebuildToOnceRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Setup& s = TheSetup();
  Clock::duration once{}, rebuilt{};
  int32_t seed = 0;
  for (auto _ : state) {
    // Advanced once per iteration, so both tries below lay out the same seed and differ only in
    // the rebuild.
    ++seed;
    auto t0 = Clock::now();
    TryOnce(s, seed, false);
    auto t1 = Clock::now();
    TryOnce(s, seed, true);
    auto t2 = Clock::now();
    once += t1 - t0;
    rebuilt += t2 - t1;
  }
  // Summed times again: 900 ticks with rebuilding against 300 without give 3, and an empty sum
  // gives 0.
  state.counters["rebuild_to_once"] = once.count() > 0 ? static_cast<double>(rebuilt.count()) / once.count() : 0.0;
}
BENCHMARK(BM_RebuildToOnceRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    VyrBench::PrintRatio("layout_try_rebuild_to_once", r.Counter("BM_RebuildToOnceRatio", "rebuild_to_once"), 1.0,
                         "time of a layout try that rebuilds the tile table / time of one that reuses it");
  });
}
