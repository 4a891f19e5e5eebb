// The dungeon drawer's faded tiled frame (four edges of three tiled runs each, and four corners)
// against the very quads it submits queued plainly through the batch, on the recording device with
// nothing recorded: what the runs' piece cutting, gradients and sprite checks cost over the quads.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "platform/d3d9/recording_device.h"

namespace {

constexpr float kFrameWidth = 600, kFrameHeight = 400;

struct Scene {
  bool Start() {
    if (started) return ok;
    started = true;
    // Only the drawing device matters here: a machine without sound fails the root's sound start.
    VyrBench::StartRecordingRoot(1280, 720);
    if (!d3d9::RecordingDevice::Current()) return ok = false;
    // The frame's corners 306 to 309 (16 × 16 about their middles) and edges 310 to 313 (16 long).
    atlas = new Vyr::Texture(EmwGUIDrawerBase::kGuiTexture);
    atlas->AddRef();
    if (!atlas->CreateEmpty(512, 512)) return ok = false;
    for (int id = 1; id <= 313; ++id) {
      const bool corner = id >= 306 && id <= 309, vertical = id == 311 || id == 313;
      const int w = corner ? 16 : vertical ? 4 : 16, h = corner ? 16 : vertical ? 16 : 4;
      atlas->AddSpriteEx(0, 0, w, h, corner ? 8 : 0, corner ? 8 : 0);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas);
    drawer = new EmwGUIDrawerBase;
    drawer->AddRef();
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    // The frame's quads, as the device receives them.
    d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current();
    device->ClearLog();
    drawer->DrawTiledFrame(kFrameWidth, kFrameHeight, 0xFFCDBA92u, 1, 15);
    DX8::FlushBatch(false);
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t i = 0; i + 4 <= draw->vertices.size(); i += 4) {
        DX8::Quad q;
        for (int k = 0; k < 4; ++k) {
          const d3d9::RecordedVertex& v = draw->vertices[i + k];
          q.v[k] = DX8::Vertex{v.x, v.y, v.z, v.color, v.u, v.v};
        }
        quads.push_back(q);
      }
    device->ClearLog();
    device->SetRecording(false);
    return ok = !quads.empty();
  }
  void Stop() {
    if (!started) return;
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    if (drawer) drawer->Release();
    if (atlas) atlas->Release();
    Vyr::DX8Graphics::ShutDown();
  }
  bool started = false, ok = false;
  Vyr::Texture* atlas = nullptr;
  EmwGUIDrawerBase* drawer = nullptr;
  std::vector<DX8::Quad> quads;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_TiledFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the device did not start");
    return;
  }
  for (auto _ : state) {
    scene.drawer->DrawTiledFrame(kFrameWidth, kFrameHeight, 0xFFCDBA92u, 1, 15);
    DX8::FlushBatch(false);
  }
  state.counters["quads"] = double(scene.quads.size());
}
BENCHMARK(BM_TiledFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameQuadsQueuedPlainly(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the device did not start");
    return;
  }
  for (auto _ : state) {
    DX8::SetTexture(scene.atlas->GetDeviceTexture());
    for (const DX8::Quad& q : scene.quads) DX8::AddQuad(q);
    DX8::FlushBatch(false);
  }
}
BENCHMARK(BM_FrameQuadsQueuedPlainly)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("tiled_frame_to_plain_quads", r.Seconds("BM_TiledFrame"),
                       r.Seconds("BM_FrameQuadsQueuedPlainly"),
                       "a faded tiled frame drawn by the drawer / its quads queued plainly through the batch");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheScene().Stop(); });
}
