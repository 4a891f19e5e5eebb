// One frame of the sample battle mid-fight at 1920 x 1080: the arena's update and its drawing through
// the batch on the recording device with nothing recorded, against writing the same number of
// vertices into a plain array. What the board costs a frame on top of handing its vertices over.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "game/rules/board/dungeon.h"
#include "platform/d3d9/recording_device.h"
#include "tests/game/rules/battle/sample_battle.h"

namespace {

constexpr uint32_t kSeed = 20261215;
constexpr float kStep = 1.0f / 60;

struct World {
  bool Start() {
    if (started) return ok;
    started = true;
    if (!VyrBench::StartRecordingRoot(1920, 1080)) {
      error = "the recording device did not start";
      return ok = false;
    }
    folder = std::filesystem::temp_directory_path() / ("vyr_battle_frame_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "lang_en");
    if (!content.Load(folder.string(), error)) return ok = false;
    hero = SampleBattle::MakeHero(1);
    battle = std::make_unique<SampleBattle::Battle>(hero.Get(), kSeed);
    // Mid-fight: the hero's first turn with its hand drawn and the monsters standing.
    if (!battle->RunUntil(SampleBattle::Player::Idle, [&] { return battle->IsHeroTurn(); }, 4000) ||
        battle->LivingMonsters().empty()) {
      error = "the sample battle did not reach the hero's turn";
      return ok = false;
    }
    // One recorded frame tells how many vertices a frame hands to the device.
    d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current();
    device->ClearLog();
    device->SetRecording(true);
    Frame();
    for (const d3d9::RecordedCall* draw : device->Draws()) vertices += draw->vertices.size();
    device->ClearLog();
    device->SetRecording(false);
    if (vertices == 0) {
      error = "the battle frame drew nothing";
      return ok = false;
    }
    return ok = true;
  }
  void Frame() {
    battle->Frame(kStep);
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    battle->Arena()->Render(0);
    DX8::FlushBatch(false);
    DX8::EndRendering();
  }
  void Stop() {
    battle.reset();
    hero.Reset();
    content.Clear();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  bool started = false, ok = false;
  std::string error;
  std::filesystem::path folder;
  SampleBattle::Content content;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero;
  std::unique_ptr<SampleBattle::Battle> battle;
  size_t vertices = 0;
};

World& TheWorld() {
  static World world;
  return world;
}

void CountVertices(benchmark::State& state) {
  state.counters["vertices_per_frame"] = double(TheWorld().vertices);
}

void BM_BattleFrame(benchmark::State& state) {
  if (!TheWorld().Start()) {
    state.SkipWithError(TheWorld().error.c_str());
    return;
  }
  for (auto _ : state) TheWorld().Frame();
  CountVertices(state);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: a frame's vertices written one at a time into a plain array.
void BM_PlainFrameVertexWrite(benchmark::State& state) {
  if (!TheWorld().Start()) {
    state.SkipWithError(TheWorld().error.c_str());
    return;
  }
  std::vector<d3d9::RecordedVertex> target(TheWorld().vertices);
  float x = 0;
  for (auto _ : state) {
    for (d3d9::RecordedVertex& v : target) v = {x, x + 1, 0, 0xFFFFFFFFu, 0, 1};
    x += 1;
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  CountVertices(state);
}
BENCHMARK(BM_PlainFrameVertexWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("battle_frame_to_plain_vertex_write", r.Seconds("BM_BattleFrame"),
                       r.Seconds("BM_PlainFrameVertexWrite"),
                       "a mid-fight battle frame (update and batch, nothing recorded) / writing its vertices to an array");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheWorld().Stop(); });
}
