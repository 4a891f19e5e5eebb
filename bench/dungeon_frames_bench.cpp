// Whole frames of the sample board through the dungeon scene on the OpenGL device (background,
// layers, objects, light map and its multiply), against the board's tile quads pushed straight
// through the renderer's batch in the same layer order.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_ratios.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "platform/d3d9/gl_device.h"
#include "tests/dungeon/scene/sample_board.h"

namespace {

// Sizes both the device and the board's view, so the two stay equal.
constexpr int kWidth = 1280, kHeight = 720;

struct Frames {
  // Both benchmarks call this, and the first call does the work. Later calls return the stored
  // result, so a failed start is not tried again and its error is reported by each.
  bool Start() {
    if (started) return ok;
    started = true;
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    Vyr::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    // Only the drawing device matters here: a machine without sound fails the root's sound start.
    root->VyrInit(settings);
    // The cast gives null when there is no device or it is of another kind. The preset error text
    // then stands, as nothing has replaced it.
    glDevice = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    if (!glDevice) return ok = false;
    // The process id keeps two runs at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vyr_frames_bench_" + std::to_string(::getpid()));
    if (!SampleBoard::MountContent(folder, error)) return ok = false;
    scene = new EmwDungeonBase("bench scene");
    return ok = SampleBoard::Build(scene.Get(), 29, float(kWidth), float(kHeight), board, error);
  }
  // The scene, the board and the light map's target are let go while the device still exists, and
  // the folder is removed last. It also works when no benchmark ran: the device shutdown and the
  // folder removal are both skipped.
  void Stop() {
    scene.Reset();
    board = SampleBoard::Board{};
    if (auto* lightMap = OrvSharedRenderTarget<0>::Instance()) lightMap->ReleaseTarget();
    if (started) Vyr::DX8Graphics::ShutDown();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    started = ok = false;
  }
  bool started = false, ok = false;
  std::string error = "the device did not start";
  d3d9::GlDevice* glDevice = nullptr;
  std::filesystem::path folder;
  Vyr::StrongRef<EmwDungeonBase> scene;
  SampleBoard::Board board;
};

Frames& TheFrames() {
  static Frames frames;
  return frames;
}

void BM_SceneFrame(benchmark::State& state) {
  Frames& f = TheFrames();
  if (!f.Start()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  for (auto _ : state) {
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    // A fixed step of a sixtieth of a second, so the scene advances equally per frame however long
    // drawing takes.
    f.scene->Render(1.0f / 60);
    DX8::FlushBatch(false);
    // Finish is inside the timed loop here and in the quads benchmark, so both times include it.
    f.glDevice->Finish();
    DX8::EndRendering();
  }
}
// Wall time is used because drawing may go on outside this thread, where its CPU time would not
// show.
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoardQuadsThroughBatch(benchmark::State& state) {
  Frames& f = TheFrames();
  if (!f.Start()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  // Layer 7 is drawn twice, after 6 and again on top of 8, so its quads count twice in the
  // baseline.
  const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7};
  for (auto _ : state) {
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    for (int layer : order) {
      const auto& quads = f.board.quads[layer];
      // An empty layer is passed over before its texture is set, so it costs no texture change.
      if (quads.empty()) continue;
      Vyr::Texture* texture = f.scene->GetLayerTexture(layer);
      DX8::SetTexture(texture ? texture->GetDeviceTexture() : nullptr);
      DX8::AddQuads(quads.data(), uint32_t(quads.size()));
    }
    DX8::FlushBatch(false);
    f.glDevice->Finish();
    DX8::EndRendering();
  }
}
BENCHMARK(BM_BoardQuadsThroughBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  // Both are times, so 6 ms against 2 ms gives 3: the whole frame costs three times its tile
  // quads.
  VyrBench::PrintRatio("scene_frame_to_board_quads", r.Seconds("BM_SceneFrame"), r.Seconds("BM_BoardQuadsThroughBatch"),
                       "time of a whole scene frame of the sample board / its tile quads alone through the batch");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheFrames().Stop(); });
}
