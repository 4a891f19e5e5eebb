// Quads per second through the renderer's batch on the OpenGL device, against a bare OpenGL loop
// that draws the same quads with the same buffer sizes; the run ends with the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "platform/d3d9/gl_device.h"

namespace {

constexpr int kQuadsPerFrame = 20000;
constexpr int kSize = 256;

std::vector<DX8::Quad> MakeQuads() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(0, kSize - 8);
  std::vector<DX8::Quad> quads(kQuadsPerFrame);
  for (auto& q : quads) {
    float x = position(random), y = position(random);
    uint32_t c = 0x80000000u | (random() & 0xFFFFFF);
    q = DX8::Quad{{{x, y, 0, c, 0, 0}, {x + 8, y, 0, c, 1, 0}, {x + 8, y + 8, 0, c, 1, 1}, {x, y + 8, 0, c, 0, 1}}};
  }
  return quads;
}

struct Scene {
  Scene() {
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    Vyr::GraphicsSettings settings;
    settings.width = settings.height = kSize;
    ok = root->VyrInit(settings);
    device = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    ok = ok && device;
    if (!ok) return;
    texture = DX8::Texture::Texture(64, 64);
    Vyr::RgbaImage image(64, 64);
    image.Fill(0xFFFFFFFFu);
    DX8::DrawImageOnTexture(texture, image, 0, 0);
    quads = MakeQuads();
  }
  bool ok = false;
  d3d9::GlDevice* device = nullptr;
  d3d9::IDirect3DTexture9* texture = nullptr;
  std::vector<DX8::Quad> quads;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_RendererBatch(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ok) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  DX8::BeginRendering();
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::SetTexture(scene.texture);
  for (auto _ : state) {
    for (const DX8::Quad& q : scene.quads) DX8::AddQuad(q);
    DX8::FlushBatch(false);
    scene.device->Finish();
  }
  DX8::EndRendering();
  state.counters["quads_per_second"] =
      benchmark::Counter(double(state.iterations()) * kQuadsPerFrame, benchmark::Counter::kIsRate);
}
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
  if (!scene.ok) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  d3d9::GlDevice* device = scene.device;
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
  state.counters["quads_per_second"] =
      benchmark::Counter(double(state.iterations()) * kQuadsPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table, then the batch's rate as a share of the bare loop's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the mean stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      auto it = run.counters.find("quads_per_second");
      if (it != run.counters.end()) rates_[run.run_name.function_name] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double batch = rates_["BM_RendererBatch"], bare = rates_["BM_BareOpenGl"];
    if (batch > 0 && bare > 0)
      std::printf("batch quads/s %.0f, bare OpenGL quads/s %.0f, ratio batch / bare = %.3f\n", batch, bare,
                  batch / bare);
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (TheScene().texture) TheScene().texture->Release();
  Vyr::DX8Graphics::ShutDown();
  benchmark::Shutdown();
  return 0;
}
