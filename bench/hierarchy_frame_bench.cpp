// Fifty hierarchy-drawn figures updated and drawn in both passes, each with an idle mover, against
// the same quads pushed straight through the batch. Both run on the recording device with nothing
// recorded, so what is measured is the figures' own work: draw records, movers and sprite draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "platform/d3d9/recording_device.h"

namespace {

// Builds one shared figure hierarchy with fifty instances, draws a single recorded frame and keeps
// the quads from it, so both benchmarks push the same geometry. The scene is a function-local
// static that each benchmark starts on demand: the first call to Start does the setup and later
// calls return its stored result. One benchmark times Frame and a batch flush, the other times
// AddQuad over the kept quads and the same flush. The printed ratio divides the first time by the
// second.
constexpr int kFigures = 50;
constexpr int kDirections = 16;
constexpr float kDt = 1.0f / 60.0f;

struct Scene {
  bool Start() {
    // The flag is set before the work begins, so a failed start is remembered and not tried again
    // by the second benchmark.
    if (started) return ok;
    started = true;
    device = VyrBench::StartRecordingRoot(1280, 720) ? d3d9::RecordingDevice::Current() : nullptr;
    if (!device) return ok = false;
    texture = new Vyr::Texture("figures");
    texture->AddRef();
    texture->CreateEmpty(128, 128);
    // The numbers in the trailing comments are the sprite ids that the parts table in
    // MakeHierarchy refers to, so these four calls must keep their order.
    texture->AddSpriteEx(0, 0, 36, 64, 18, 64);    // 1 body
    texture->AddSpriteEx(40, 0, 48, 30, 4, 24);    // 2 weapon
    texture->AddSpriteEx(0, 70, 44, 84, 22, 7);    // 3 shadow
    texture->AddSpriteEx(50, 0, 70, 20, 10, 10);   // 4 head
    hierarchy = MakeHierarchy();
    for (int i = 0; i < kFigures; ++i) {
      figures.emplace_back(hierarchy->CreateInstance());
      // Figures 0 to 15 take one direction each and figure 16 starts again at 0, so all sixteen
      // are drawn.
      figures.back()->SetCurrentDir(static_cast<uint8_t>(i % kDirections));
      figures.back()->InsertMover(new Vyr::HierMoverIdle(1.0f + 0.01f * float(i)));
    }
    // One frame recorded: the quads the figures draw, to push through the batch on their own.
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
    Frame();
    // Quads still waiting in the batch have to reach the device before its recorded draws are
    // read.
    DX8::FlushBatch(false);
    // Four vertices make one quad; a draw with 10 vertices would give quads at 0 and 4 and leave
    // the last two out.
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t v = 0; v + 4 <= draw->vertices.size(); v += 4) {
        DX8::Quad q;
        for (int k = 0; k < 4; ++k) {
          const d3d9::RecordedVertex& r = draw->vertices[v + size_t(k)];
          q.v[k] = {r.x, r.y, r.z, r.color, r.u, r.v};
        }
        quads.push_back(q);
      }
    device->ClearLog();
    // The timed loops would otherwise keep adding to the log. The quads are copies, so emptying it
    // does not touch them.
    device->SetRecording(false);
    return ok = !quads.empty();
  }

  // A figure of a shadow, a body, a head and a weapon, each with one sprite in every direction.
  Vyr::HierHierarchy* MakeHierarchy() {
    auto* h = new Vyr::HierHierarchy("bench figure");
    h->AddRef();
    h->SetTexture(texture);
    struct Part {
      const char* name;
      int32_t pass;
      int32_t sprite;
      Vyr::Point2D<int32_t> offset;
    };
    const Part parts[] = {{"shadow", 0, 3, {0, 0}}, {"legs", 1, 1, {0, 0}}, {"head", 1, 4, {0, -66}},
                          {"weapon", 1, 2, {14, -30}}};
    std::vector<Vyr::HierBodyPart*> made;
    for (const Part& p : parts) {
      auto* part = new Vyr::HierBodyPart(p.name);
      part->m_RenderPass = p.pass;
      h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
      made.push_back(part);
    }
    for (int d = 0; d < kDirections; ++d) {
      auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
      h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
      for (size_t k = 0; k < made.size(); ++k) {
        // Each part gets its own element per direction, 64 in all, and the same element is entered
        // in both its body part and its direction.
        auto* element = new Vyr::HierElementSprite(parts[k].name);
        element->SpriteID = parts[k].sprite;
        element->Offset = parts[k].offset;
        made[k]->AddElement(element);
        direction->AddElement(element);
      }
    }
    h->BuildDirectionTable();
    return h;
  }

  // Every figure's update, then its shadow pass and main pass.
  void Frame() {
    for (int i = 0; i < kFigures; ++i) {
      // Ten figures to a row: figure 23 stands at x = 40 + 24 * 3 = 112 and y = 100 + 120 * 2 =
      // 340. Nothing is flushed here; the callers do that.
      const float x = 40.0f + 24.0f * float(i % 10), y = 100.0f + 120.0f * float(i / 10);
      figures[size_t(i)]->Update(kDt, x, y);
      figures[size_t(i)]->Render(kDt, 0, Vyr::Color(0xFFFFFFFFu), false, x, y);
      figures[size_t(i)]->Render(kDt, 1, Vyr::Color(0xFFFFFFFFu), false, x, y);
    }
  }

  bool started = false, ok = false;
  d3d9::RecordingDevice* device = nullptr;
  Vyr::Texture* texture = nullptr;
  Vyr::HierHierarchy* hierarchy = nullptr;
  std::vector<std::unique_ptr<Vyr::HierHierarchyInstance>> figures;
  std::vector<DX8::Quad> quads;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_HierarchyFigures(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the device did not start");
    return;
  }
  for (auto _ : state) {
    scene.Frame();
    DX8::FlushBatch(false);
  }
  state.counters["quads"] = double(scene.quads.size());
}
BENCHMARK(BM_HierarchyFigures)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SameQuadsThroughTheBatch(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the device did not start");
    return;
  }
  // Set once ahead of the loop, so the texture change is not part of the time per iteration.
  DX8::SetTexture(scene.texture->GetDeviceTexture());
  for (auto _ : state) {
    for (const DX8::Quad& q : scene.quads) DX8::AddQuad(q);
    DX8::FlushBatch(false);
  }
  state.counters["quads"] = double(scene.quads.size());
}
BENCHMARK(BM_SameQuadsThroughTheBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("hierarchy_figures_to_batch_quads", r.Seconds("BM_HierarchyFigures"),
                       r.Seconds("BM_SameQuadsThroughTheBatch"),
                       "50 figures updated and drawn in two passes / their quads pushed through the batch");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] {
    Scene& s = TheScene();
    // The figures go before the hierarchy they were created from, then the texture, and the
    // graphics last. The null tests cover a run in which the scene was never started.
    s.figures.clear();
    if (s.hierarchy) s.hierarchy->Release();
    if (s.texture) s.texture->Release();
    Vyr::DX8Graphics::ShutDown();
  });
}
