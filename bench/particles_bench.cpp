// 4,000 live particles of one emitter with two affectors: a frame's update and draw through the
// effect instance on the recording device, which records nothing, against writing the same number
// of quad vertices straight into a plain array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/aff_speed_control.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/rect_emitter.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "platform/d3d9/recording_device.h"

namespace {

// Times one frame of a full particle list on a shared, lazily started scene, and a plain loop over
// as many moving points as the floor for that cost. The scene is started by the first timed run
// that needs it and then kept, so later runs find the list already full. Rendering is begun once
// at the start and ended once at the stop, with every timed frame in between. Both timings count
// particles the same way, and the closing ratio looks them up by benchmark name.
constexpr int kParticles = 4000;  // one burst, under what an emitter adds in an update
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  bool Start() {
    // The library may call a benchmark several times while it settles on an iteration count, so
    // the outcome is remembered: a failed start is not tried again, and a good one is not
    // repeated.
    if (started) return ok;
    started = true;
    ok = VyrBench::StartRecordingRoot(512, 512);
    d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current();
    if (!ok || !device) return ok = false;
    device->SetRecording(false);
    // The fixed seed makes the engine's shared random draws start from the same state in every
    // process, so runs are comparable.
    Vyr::SharedRandomEngine().seed(5);
    texture = new Vyr::Texture("bench_sheet");
    // The scene holds its own reference to the texture, and to the effect below; Stop gives both
    // back.
    texture->AddRef();
    texture->CreateEmpty(64, 64);
    texture->AddSpriteEx(0, 0, 8, 8, 4, 4);
    effect = new Vyr::ParticleEffect("bench");
    effect->AddRef();
    effect->effectTime = 1.0e6f;
    auto* emitter = new Vyr::RectEmitter("sparks");
    emitter->SetTexture(texture);
    emitter->burstParticles = kParticles;  // one burst fills the list
    emitter->emitRate = 1.0e6f;
    emitter->emitWindow = {0, 1.0e6f};
    // Lifetimes this long against a step of 1/60 keep the particle count steady: 1.0e6 would take
    // 60 million frames to pass.
    emitter->partLife = {1.0e6f, 1.0e6f};
    emitter->speedVariation = {20, 20};
    emitter->rotationMode = 1;
    emitter->SetSizeCurve({{0, 1, 1}, {1, 0.5f, 0.5f}});
    auto* force = new Vyr::AffForce("wind");
    force->force = {0.1f, -0.05f};
    auto* drag = new Vyr::AffSpeedControl("drag");
    drag->speedMultiply = 0.999f;
    emitter->InsertObject(force);
    emitter->InsertObject(drag);
    effect->InsertObject(emitter);
    instance.SetEffect(effect);
    ok = DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    // These frames are not timed. They let the burst happen before the count is checked, so a list
    // of any other size fails the start instead of being measured.
    Frame();
    Frame();
    return ok = ok && instance.particleCount == kParticles;
  }
  void Frame() {
    instance.Update(kFrame, 0, {256, 256, 0}, 1.0f);
    instance.ApplyPendingTime(0, {256, 256, 0}, 1.0f);
    DX8::FlushBatch(false);
  }
  void Stop() {
    if (!started) return;
    // The instance lets go of the effect before the scene releases its own reference, and both
    // come before the graphics shut down.
    instance.SetEffect(nullptr);
    if (effect) effect->Release();
    if (texture) texture->Release();
    effect = nullptr;
    texture = nullptr;
    // A start that failed early never began a frame, so there may be none to end.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    Vyr::DX8Graphics::ShutDown();
    started = false;
  }

  bool started = false, ok = false;
  Vyr::Texture* texture = nullptr;
  Vyr::ParticleEffect* effect = nullptr;
  Vyr::EffectInstanceBase instance;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void CountParticles(benchmark::State& state) {
  // The total is divided by elapsed time: 1,000 iterations in 0.5 s give 4,000,000 / 0.5, or 8
  // million particles per second.
  state.counters["particles_per_second"] =
      benchmark::Counter(double(state.iterations()) * kParticles, benchmark::Counter::kIsRate);
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the recording device did not start");
    return;
  }
  for (auto _ : state) scene.Frame();
  CountParticles(state);
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: each particle moved and its quad's four vertices written into a plain array.
void BM_PlainParticleVertexWrite(benchmark::State& state) {
  struct Point {
    float x, y, vx, vy;
  };
  std::vector<Point> points(kParticles);
  // The points start in rows of 512: number 513 is at (1, 1) and the last, 3999, at (415, 7).
  for (int i = 0; i < kParticles; ++i) points[i] = {float(i % 512), float(i / 512), 1.0f, -1.0f};
  std::vector<DX8::Quad> quads(kParticles);
  for (auto _ : state) {
    DX8::Quad* out = quads.data();
    // Positions carry over from one iteration to the next, so the points keep drifting, by about
    // one unit in 60 iterations.
    for (Point& p : points) {
      p.x += p.vx * kFrame;
      p.y += p.vy * kFrame;
      const uint32_t c = 0xFFFFFFFFu;
      *out++ = DX8::Quad{{{p.x - 4, p.y - 4, 0, c, 0, 0}, {p.x + 4, p.y - 4, 0, c, 1, 0},
                          {p.x + 4, p.y + 4, 0, c, 1, 1}, {p.x - 4, p.y + 4, 0, c, 0, 1}}};
    }
    // Nothing reads the quads afterwards; these two calls stop the compiler from dropping the
    // writes as dead.
    benchmark::DoNotOptimize(quads.data());
    benchmark::ClobberMemory();
  }
  CountParticles(state);
}
BENCHMARK(BM_PlainParticleVertexWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  // The strings must match the benchmark function names, so renaming a function means changing
  // them here too.
  VyrBench::PrintRatio("particles_to_plain_write", r.Seconds("BM_ParticlesUpdateAndDraw"),
                       r.Seconds("BM_PlainParticleVertexWrite"),
                       "frame of 4,000 particles with two affectors on the recording device / plain vertex write");
}

}  // namespace

int main(int argc, char** argv) {
  // Stop returns at once if only the plain write was selected and the scene never started.
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheScene().Stop(); });
}
