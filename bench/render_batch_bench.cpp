// Quads through the renderer's batch. On the OpenGL device, against a bare OpenGL loop that draws
// the same quads with the same buffer sizes (under a software rasteriser both are bound by
// rasterising). Then the batch's own CPU cost per quad with rasterising taken out, against writing
// the same vertices into a plain array: on the recording device with nothing recorded, and on the
// OpenGL device with quads of no area.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "platform/d3d9/gl_device.h"
#include "platform/d3d9/recording_device.h"

namespace {

constexpr int kQuadsPerFrame = 20000;
constexpr int kSize = 256;

// Quads of 8 x 8 pixels at random places, or of no area (all four corners on one point).
std::vector<DX8::Quad> MakeQuads(bool area) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(0, kSize - 8);
  std::vector<DX8::Quad> quads(kQuadsPerFrame);
  float side = area ? 8.0f : 0.0f;
  for (auto& q : quads) {
    float x = position(random), y = position(random);
    uint32_t c = 0x80000000u | (random() & 0xFFFFFF);
    q = DX8::Quad{{{x, y, 0, c, 0, 0}, {x + side, y, 0, c, 1, 0}, {x + side, y + side, 0, c, 1, 1},
                   {x, y + side, 0, c, 0, 1}}};
  }
  return quads;
}

// The renderer started on one back end; asking for the other shuts it down and starts that one.
struct Scene {
  bool Use(d3d9::Backend wanted) {
    if (started && backend == wanted) return ok;
    Stop();
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    d3d9::SetBackend(wanted);
    backend = wanted;
    started = true;
    Vyr::GraphicsSettings settings;
    settings.width = settings.height = kSize;
    // The root starts once; later starts are the graphics' own.
    ok = rootStarted ? Vyr::DX8Graphics::Init(settings) : root->VyrInit(settings);
    rootStarted = true;
    glDevice = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    if (wanted == d3d9::Backend::Recording) {
      // Nothing is kept: the device only checks and counts, as little as a device can do.
      if (d3d9::RecordingDevice* recording = d3d9::RecordingDevice::Current()) recording->SetRecording(false);
      else ok = false;
    } else {
      ok = ok && glDevice;
    }
    if (!ok) return false;
    texture = DX8::Texture::Texture(64, 64);
    Vyr::RgbaImage image(64, 64);
    image.Fill(0xFFFFFFFFu);
    DX8::DrawImageOnTexture(texture, image, 0, 0);
    return true;
  }
  void Stop() {
    if (texture) texture->Release();
    texture = nullptr;
    if (started) Vyr::DX8Graphics::ShutDown();
    DX8::GraphicsState = DX8::GraphicsStateRecord{};
    started = ok = false;
    glDevice = nullptr;
  }
  bool rootStarted = false, started = false, ok = false;
  d3d9::Backend backend = d3d9::Backend::OpenGL;
  d3d9::GlDevice* glDevice = nullptr;
  d3d9::IDirect3DTexture9* texture = nullptr;
  const std::vector<DX8::Quad> quads = MakeQuads(true);
  const std::vector<DX8::Quad> pointQuads = MakeQuads(false);
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void CountQuads(benchmark::State& state) {
  state.counters["quads_per_second"] =
      benchmark::Counter(double(state.iterations()) * kQuadsPerFrame, benchmark::Counter::kIsRate);
}

// One frame's quads through the batch, every one added on its own as drawing code does.
void RunBatch(benchmark::State& state, d3d9::Backend backend, const std::vector<DX8::Quad>& (*quads)(Scene&)) {
  Scene& scene = TheScene();
  if (!scene.Use(backend)) {
    state.SkipWithError("the device did not start");
    return;
  }
  const std::vector<DX8::Quad>& list = quads(scene);
  DX8::BeginRendering();
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::SetTexture(scene.texture);
  for (auto _ : state) {
    for (const DX8::Quad& q : list) DX8::AddQuad(q);
    DX8::FlushBatch(false);
    if (scene.glDevice) scene.glDevice->Finish();
  }
  DX8::EndRendering();
  CountQuads(state);
}

const std::vector<DX8::Quad>& AreaQuads(Scene& s) { return s.quads; }
const std::vector<DX8::Quad>& PointQuads(Scene& s) { return s.pointQuads; }

void BM_RendererBatch(benchmark::State& state) { RunBatch(state, d3d9::Backend::OpenGL, AreaQuads); }
BENCHMARK(BM_RendererBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
uniform vec2 u_scale;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = vec4(a_position.x * u_scale.x - 1.0, a_position.y * u_scale.y - 1.0, 0.0, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_texture;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// The same quads drawn with plain OpenGL: one program, one streamed buffer of a thousand quads,
// one indexed draw per thousand quads, into the device's back buffer.
void BM_BareOpenGl(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Use(d3d9::Backend::OpenGL)) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  d3d9::GlDevice* device = scene.glDevice;
  const d3d9::GlFunctions& gl = device->Gl();
  DX8::BeginRendering();
  device->BindRenderTargetFramebuffer();
  std::string error;
  GLuint program = device->BuildProgram(kVertex, kFragment, &error);
  GLuint vao = 0, vbo = 0, ibo = 0, texture = 0;
  gl.glGenVertexArrays(1, &vao);
  gl.glGenBuffers(1, &vbo);
  gl.glGenBuffers(1, &ibo);
  gl.glBindVertexArray(vao);
  std::vector<uint16_t> indices;
  for (uint16_t q = 0; q < DX8::kBatchCapacity; ++q) {
    uint16_t b = uint16_t(q * 4);
    indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 3), b});
  }
  gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
  gl.glEnableVertexAttribArray(0);
  gl.glEnableVertexAttribArray(1);
  gl.glEnableVertexAttribArray(2);
  gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(12));
  gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(16));
  std::vector<uint8_t> white(64 * 64 * 4, 255);
  gl.glGenTextures(1, &texture);
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glBindTexture(GL_TEXTURE_2D, texture);
  gl.glBindSampler(0, 0);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, white.data());
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glUseProgram(program);
  gl.glUniform1i(gl.glGetUniformLocation(program, "u_texture"), 0);
  gl.glUniform2f(gl.glGetUniformLocation(program, "u_scale"), 2.0f / kSize, 2.0f / kSize);
  gl.glEnable(GL_BLEND);
  gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glDisable(GL_DEPTH_TEST);
  for (int i = 0; i < 6; ++i) gl.glDisable(GL_CLIP_DISTANCE0 + i);
  std::vector<DX8::Quad> staging(DX8::kBatchCapacity);
  const GLsizeiptr bufferBytes = GLsizeiptr(DX8::kBatchCapacity * sizeof(DX8::Quad));
  for (auto _ : state) {
    size_t done = 0;
    while (done < scene.quads.size()) {
      size_t run = std::min<size_t>(DX8::kBatchCapacity, scene.quads.size() - done);
      std::memcpy(staging.data(), &scene.quads[done], run * sizeof(DX8::Quad));
      gl.glBufferData(GL_ARRAY_BUFFER, bufferBytes, nullptr, GL_STREAM_DRAW);
      gl.glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(run * sizeof(DX8::Quad)), staging.data());
      gl.glDrawElements(GL_TRIANGLES, GLsizei(run * 6), GL_UNSIGNED_SHORT, nullptr);
      done += run;
    }
    gl.glFinish();
  }
  gl.glDeleteTextures(1, &texture);
  gl.glDeleteBuffers(1, &vbo);
  gl.glDeleteBuffers(1, &ibo);
  gl.glDeleteVertexArrays(1, &vao);
  gl.glDeleteProgram(program);
  DX8::EndRendering();
  CountQuads(state);
}
BENCHMARK(BM_BareOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rasterising taken out: the batch on the recording device, and on the OpenGL device with quads
// that cover no pixel (the driver still takes the vertices and runs the vertex stage).
void BM_BatchCpuRecording(benchmark::State& state) { RunBatch(state, d3d9::Backend::Recording, AreaQuads); }
BENCHMARK(BM_BatchCpuRecording)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BatchNoAreaOpenGl(benchmark::State& state) { RunBatch(state, d3d9::Backend::OpenGL, PointQuads); }
BENCHMARK(BM_BatchNoAreaOpenGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same vertices written one quad at a time into a plain array.
void BM_PlainVertexWrite(benchmark::State& state) {
  const std::vector<DX8::Quad>& quads = TheScene().quads;
  std::vector<DX8::Quad> target(quads.size());
  for (auto _ : state) {
    DX8::Quad* out = target.data();
    for (const DX8::Quad& q : quads) *out++ = q;
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  CountQuads(state);
}
BENCHMARK(BM_PlainVertexWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  auto rate = [&](const char* name) { return r.Counter(name, "quads_per_second"); };
  VyrBench::PrintRatio("batch_to_bare_opengl_rate", rate("BM_RendererBatch"), rate("BM_BareOpenGl"),
                       "quads per second through the batch / through a bare OpenGL loop, both rasterised");
  VyrBench::PrintRatio("batch_cpu_to_plain_write", r.Seconds("BM_BatchCpuRecording"), r.Seconds("BM_PlainVertexWrite"),
                       "batch time per quad on the recording device / plain vertex write; goal at most 5");
  VyrBench::PrintRatio("batch_no_area_opengl_to_plain_write", r.Seconds("BM_BatchNoAreaOpenGl"),
                       r.Seconds("BM_PlainVertexWrite"),
                       "batch time per quad of no area on the OpenGL device / plain vertex write");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheScene().Stop(); });
}
