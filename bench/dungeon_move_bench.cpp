// Moving 1,000 blocking, wall-colliding board objects through a walled grid with the scene's move
// (walls, sliding, blocking, re-linking), against only offsetting their positions.
#include "bench/bench_ratios.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "engine/storage/root.h"

namespace {

constexpr int kSectors = 25;
constexpr int kObjects = 1000;
constexpr float kStep = 8.0f;

struct Board {
  Vyr::StrongRef<EmwDungeonBase> scene;
  std::vector<Vyr::StrongRef<EmwDungObj>> movers;  // in the scene
  std::vector<Vyr::StrongRef<EmwDungObj>> loose;   // the same count, in no scene
  std::vector<Vyr::Point2D<float>> directions;
};

// A grid of 25 x 25 sectors closed by walls facing inward, with a two-sided wall piece across the
// middle of every sector; the movers start on free floor with random headings.
Board& TheBoard() {
  static Board board = [] {
    Vyr::Root::Get()->SetEchoToStdErr(false);
    Board b;
    b.scene = new EmwDungeonBase("bench");
    EmwDungeonBase* scene = b.scene.Get();
    scene->AllocateGrid(kSectors, kSectors);
    const float size = EmwDungeonBase::kSectorSize * kSectors;
    for (int cx = 0; cx < kSectors; ++cx) {
      for (int cy = 0; cy < kSectors; ++cy) {
        scene->GetCell(cx, cy)->floor = 1;
        float x = cx * EmwDungeonBase::kSectorSize, y = cy * EmwDungeonBase::kSectorSize;
        scene->AddWallEdge(cx, cy, 0, x + 100, y + 200, x + 300, y + 200);
        scene->AddWallEdge(cx, cy, 0, x + 300, y + 200, x + 100, y + 200);
      }
    }
    scene->AddWallEdge(-1, -1, 0, size, 0, 0, 0);
    scene->AddWallEdge(-1, -1, 0, 0, 0, 0, size);
    scene->AddWallEdge(-1, -1, 0, 0, size, size, size);
    scene->AddWallEdge(-1, -1, 0, size, size, size, 0);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(30.0f, size - 30.0f), angle(0.0f, 6.2831853f);
    while (static_cast<int>(b.movers.size()) < kObjects) {
      Vyr::StrongRef<EmwDungObj> object(new EmwDungObj);
      object->flags = EmwDungObj::FLAG_COLLIDES_WITH_WALLS | EmwDungObj::FLAG_BLOCKING;
      object->x = place(random);
      object->y = place(random);
      if (!scene->InsertDungObj(object.Get(), true)) continue;
      b.movers.push_back(object);
      Vyr::StrongRef<EmwDungObj> twin(new EmwDungObj);
      twin->x = object->x;
      twin->y = object->y;
      b.loose.push_back(twin);
      float a = angle(random);
      b.directions.push_back({std::cos(a) * kStep, std::sin(a) * kStep});
    }
    return b;
  }();
  return board;
}

// One frame of moves; a mover that was stopped turns a quarter.
void MoveAll(Board& b) {
  for (size_t i = 0; i < b.movers.size(); ++i) {
    Vyr::Point2D<float>& d = b.directions[i];
    if (b.scene->MoveDungObj(b.movers[i].Get(), d.x, d.y)) d = {-d.y, d.x};
  }
}

void OffsetAll(Board& b) {
  for (size_t i = 0; i < b.loose.size(); ++i) b.loose[i]->OffsetPos(b.directions[i].x, b.directions[i].y);
  benchmark::DoNotOptimize(b.loose.data());
  benchmark::ClobberMemory();
}

void BM_MoveDungObj(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) MoveAll(b);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_MoveDungObj)->Unit(benchmark::kMicrosecond);

void BM_OffsetPos(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) OffsetAll(b);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OffsetPos)->Unit(benchmark::kMicrosecond);

// Both in one loop, so that the ratio of the scene's move to the plain offset is measured under the
// same load.
void BM_MoveToOffsetRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Board& b = TheBoard();
  Clock::duration move{};
  Clock::duration offset{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    MoveAll(b);
    auto t1 = Clock::now();
    OffsetAll(b);
    auto t2 = Clock::now();
    move += t1 - t0;
    offset += t2 - t1;
  }
  state.counters["objects"] = kObjects;
  state.counters["move_to_offset"] = offset.count() > 0 ? static_cast<double>(move.count()) / offset.count() : 0.0;
}
BENCHMARK(BM_MoveToOffsetRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    VyrBench::PrintRatio("dungeon_move_to_offset", r.Counter("BM_MoveToOffsetRatio", "move_to_offset"), 1.0,
                         "time to move the objects through the grid / time to offset them, measured in one loop");
  });
}
