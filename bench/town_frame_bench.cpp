// Frames of the sample town at its middle view on the OpenGL device (depth sort, fog and light
// states per piece, the town's own projection), against the same polygons pushed straight through
// the renderer's batch in the same order under the same projection. A town frame allocates nothing
// once the first frame has grown its draw list: the run fails when one does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "dungeon/town/town_barmaid_billboard.h"
#include "dungeon/town/town_gypsy_billboard.h"
#include "dungeon/town/town_healer_billboard.h"
#include "engine/render/graphics.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/town/town.h"
#include "platform/d3d9/gl_device.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_town_content.h"

namespace {

// The main thread's only: the frame is drawn there, and the device's and the log's threads allocate
// when they will.
thread_local long g_allocations = 0;

}  // namespace

// None of them inlined: a caller would otherwise see malloc's pointer go to delete, or new's to free, and warn of a
// mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One polygon as the town draws it.
struct Piece {
  Vyr::PolygonTexture* texture;
  uint32_t index;
  float x, y, z, scale;
  uint32_t colour;
};

struct Town {
  bool Start() {
    if (started) return ok;
    started = true;
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    Vyr::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    root->VyrInit(settings);
    glDevice = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    if (!glDevice) return ok = false;
    folder = std::filesystem::temp_directory_path() / ("vyr_town_bench_" + std::to_string(::getpid()));
    std::vector<uint8_t> tree;
    if (!Vyr::Content::BuildSampleTownContent((folder / "dsk").string(), error) ||
        !Vyr::Content::BuildSampleTownTree(tree, error) ||
        !Vyr::Content::WriteFile(folder / "dsk" / "data" / "town.vyr", tree))
      return ok = false;
    if (!root->LoadPackage((folder / "dsk").string(), false, false)) {
      error = "cannot mount " + (folder / "dsk").string();
      return ok = false;
    }
    town = DskTown::Load();
    if (!town) {
      error = "the town did not load";
      return ok = false;
    }
    town->Release();
    EmwTownCameraFrame* mid = town->FindCameraFrame("Town Mid");
    town->SetCameraFrames(mid, mid, true, 0);
    for (int i = 0; i < 30; ++i) town->Update(1.0f / 30);
    // The same polygons, farthest first, each with the colour its piece takes without fog.
    std::vector<EmwTownBillboard*> order(town->Billboards().Members().begin(), town->Billboards().Members().end());
    std::stable_sort(order.begin(), order.end(),
                     [](EmwTownBillboard* a, EmwTownBillboard* b) { return a->GetPosition().z > b->GetPosition().z; });
    for (EmwTownBillboard* billboard : order) {
      Vyr::PolygonTexture* texture = billboard->GetPolygonTexture();
      if (!texture || !billboard->renderOn) continue;
      auto add = [&](int32_t index, float scale) {
        if (uint32_t(index) < texture->GetPolygonCount())
          pieces.push_back({texture, uint32_t(index), billboard->GetPosition().x, billboard->GetPosition().y,
                            billboard->GetPosition().z, billboard->GetDrawScale() * scale, 0xFFFFFFFFu});
      };
      // The closed houses draw these polygons of their own; the other billboards their pieces.
      if (Vyr::Cast<EmwTownBarmaidBillboard>(billboard)) {
        for (int32_t index : {8, 9, 10, 3, 14, 11}) add(index, 2.0f);
        add(12, 8.0f);
      } else if (Vyr::Cast<EmwTownHealerBillboard>(billboard)) {
        for (int32_t index : {14, 1, 18, 19, 16, 17, 4, 8, 5, 9, 6, 10, 7, 11}) add(index, 2.0f);
      } else if (Vyr::Cast<EmwTownGypsyBillboard>(billboard)) {
        add(1, 1.0f);
      } else {
        for (const EmwTownBillboard::PolygonPiece& piece : billboard->Pieces())
          if (!piece.hidden) add(piece.polygonIndex, piece.scale);
      }
    }
    return ok = true;
  }
  void Stop() {
    pieces.clear();
    town.Reset();
    if (started) Vyr::DX8Graphics::ShutDown();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    started = ok = false;
  }
  bool started = false, ok = false;
  std::string error = "the device did not start";
  d3d9::GlDevice* glDevice = nullptr;
  std::filesystem::path folder;
  Vyr::StrongRef<DskTown> town;
  std::vector<Piece> pieces;
};

Town& TheTown() {
  static Town town;
  return town;
}

void BM_TownFrame(benchmark::State& state) {
  Town& t = TheTown();
  if (!t.Start()) {
    state.SkipWithError(t.error.c_str());
    return;
  }
  long grown = -1;
  for (auto _ : state) {
    const long before = g_allocations;
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    t.town->Render(1.0f / 60);
    DX8::FlushBatch(false);
    t.glDevice->Finish();
    DX8::EndRendering();
    const long made = g_allocations - before;
    // The first frame may grow the draw list; every later one allocates nothing.
    if (grown >= 0 && made > 0) {
      state.SkipWithError(("a town frame allocated " + std::to_string(made) + " times").c_str());
      break;
    }
    grown = made;
  }
  state.counters["pieces"] = double(t.pieces.size());
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TownPolygonsThroughBatch(benchmark::State& state) {
  Town& t = TheTown();
  if (!t.Start()) {
    state.SkipWithError(t.error.c_str());
    return;
  }
  const Vyr::Point3D<float> eye = t.town->cameraPosition;
  for (auto _ : state) {
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_3D);
    DX8::SetProjection3D(EmwTown::kFieldOfView, float(kWidth) / float(kHeight), EmwTown::kNearPlane,
                         EmwTown::kFarPlane, false, 1680.0f, 1080.0f);
    DX8::SetCamera3D(d3d9::D3DXVECTOR3(eye.x, eye.y, eye.z), d3d9::D3DXVECTOR3(eye.x, eye.y, eye.z + 1),
                     d3d9::D3DXVECTOR3(0, 1, 0));
    DX8::SetBlendMode(1);
    for (const Piece& p : t.pieces) {
      DX8::ResetTransform();
      DX8::Translate3D(0, 0, p.z);
      p.texture->DrawPolyEx(p.x, p.y, p.index, 0, 0, p.scale, -p.scale, p.colour);
    }
    DX8::FlushBatch(false);
    DX8::SetRenderMode(DX8::RENDER_2D);
    t.glDevice->Finish();
    DX8::EndRendering();
  }
}
BENCHMARK(BM_TownPolygonsThroughBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("town_frame_to_its_polygons", r.Seconds("BM_TownFrame"), r.Seconds("BM_TownPolygonsThroughBatch"),
                       "time of a town frame at its middle view / the same polygons alone through the batch");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheTown().Stop(); });
}
