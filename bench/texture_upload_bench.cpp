// Sending changed textures to the OpenGL device: one evicted glyph cell of a glyph cache and one
// movie frame, each as the device sends it (the changed rectangle), against the whole texture
// sent again as the device used to, side by side in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "platform/d3d9/gl_device.h"

namespace {

// The glyph cache's default size and a cell as large as a big glyph with its outline.
constexpr int kCacheSize = 512;
constexpr int kCell = 64;
constexpr int kCells = (kCacheSize / kCell) * (kCacheSize / kCell);
// A 1080p movie in the power-of-two texture the video player makes for it.
constexpr int kFrameWidth = 1920, kFrameHeight = 1080, kVideoTexture = 2048;

struct Scene {
  Scene() {
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    Vyr::GraphicsSettings settings;
    settings.width = settings.height = 64;
    device = root->VyrInit(settings) ? dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device) : nullptr;
    if (!device) return;
    cache = DX8::Texture::Texture(kCacheSize, kCacheSize);
    video = DX8::Texture::Texture(kVideoTexture, kVideoTexture);
    if (!cache || !video) {
      device = nullptr;
      return;
    }
    glyph = Vyr::RgbaImage(kCell, kCell);
    glyph.Fill(0x80FFFFFFu);
    frame.assign(size_t(kFrameWidth) * kFrameHeight * 4, 0x5A);
    // Both textures get their storage first, as at their first draw.
    device->UploadTexture(cache);
    device->UploadTexture(video);
  }
  // The glyph rasteriser's write of one cell, a different cell each time.
  void WriteGlyphCell() {
    int cell = next++ % kCells;
    DX8::DrawImageOnTexture(cache, glyph, (cell % (kCacheSize / kCell)) * kCell, (cell / (kCacheSize / kCell)) * kCell);
  }
  // The video player's write of one decoded frame: the frame's rectangle, locked and marked.
  void WriteVideoFrame() {
    d3d9::RECT rect{0, 0, kFrameWidth, kFrameHeight};
    std::lock_guard<std::mutex> lock(DX8::TextureLockMutex);
    d3d9::D3DLOCKED_RECT locked;
    if (d3d9::FAILED(video->LockRect(0, &locked, &rect, 0))) return;
    for (int row = 0; row < kFrameHeight; ++row)
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(row) * locked.Pitch, &frame[size_t(row) * kFrameWidth * 4],
                  size_t(kFrameWidth) * 4);
    video->UnlockRect(0);
    video->AddDirtyRect(&rect);
  }
  // How the device sent a changed managed texture before: every level respecified whole, from B,
  // G, R, A bytes, into a GL texture of its own made as the device made them then.
  void SendWhole(d3d9::IDirect3DTexture9* texture) {
    const d3d9::GlFunctions& gl = device->Gl();
    device->MakeCurrent();
    GLuint& name = texture == cache ? wholeCacheName : wholeVideoName;
    if (!name) {
      gl.glGenTextures(1, &name);
      gl.glBindTexture(GL_TEXTURE_2D, name);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
      gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture->GetLevelCount()) - 1);
    }
    gl.glBindTexture(GL_TEXTURE_2D, name);
    for (d3d9::UINT i = 0; i < texture->GetLevelCount(); ++i) {
      d3d9::IDirect3DSurface9* level = texture->Level(i);
      d3d9::D3DSURFACE_DESC d;
      level->GetDesc(&d);
      gl.glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, GLsizei(d.Width), GLsizei(d.Height), 0, GL_BGRA,
                      GL_UNSIGNED_BYTE, level->Memory());
      wholeBytes += uint64_t(d.Width) * d.Height * 4;
    }
    // What the changes left for the device is sent already.
    for (d3d9::UINT i = 0; i < texture->GetLevelCount(); ++i) texture->Level(i)->TakeDirtyRects();
  }

  d3d9::GlDevice* device = nullptr;
  d3d9::IDirect3DTexture9* cache = nullptr;
  d3d9::IDirect3DTexture9* video = nullptr;
  Vyr::RgbaImage glyph;
  std::vector<uint8_t> frame;
  int next = 0;
  uint64_t wholeBytes = 0;
  GLuint wholeCacheName = 0, wholeVideoName = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Only the upload calls are timed: the GL copies the pixels during them (a software rasteriser
// into its texture, a hardware driver into its staging memory). The wait for the GL after them is
// left out of the time, so a thread wake-up is not counted as upload, but keeps anything the
// driver deferred from landing in the next measurement. The write into the texture's memory
// before the upload is the same for both ways of sending and is not timed either.
template <class Write, class Send>
void Measure(benchmark::State& state, Write write, Send send) {
  using Clock = std::chrono::steady_clock;
  Scene& scene = TheScene();
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  auto sent = [&] { return scene.device->TextureBytesUploaded() + scene.wholeBytes; };
  uint64_t before = sent();
  for (auto _ : state) {
    write(scene);
    auto start = Clock::now();
    send(scene);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    scene.device->Finish();
  }
  state.counters["bytes_per_upload"] = double(sent() - before) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_GlyphCellDirtyUpload(benchmark::State& state) {
  Measure(state, [](Scene& s) { s.WriteGlyphCell(); }, [](Scene& s) { s.device->UploadTexture(s.cache); });
}
BENCHMARK(BM_GlyphCellDirtyUpload)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_GlyphCellWholeUpload(benchmark::State& state) {
  Measure(state, [](Scene& s) { s.WriteGlyphCell(); }, [](Scene& s) { s.SendWhole(s.cache); });
}
BENCHMARK(BM_GlyphCellWholeUpload)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_VideoFrameDirtyUpload(benchmark::State& state) {
  Measure(state, [](Scene& s) { s.WriteVideoFrame(); }, [](Scene& s) { s.device->UploadTexture(s.video); });
}
BENCHMARK(BM_VideoFrameDirtyUpload)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_VideoFrameWholeUpload(benchmark::State& state) {
  Measure(state, [](Scene& s) { s.WriteVideoFrame(); }, [](Scene& s) { s.SendWhole(s.video); });
}
BENCHMARK(BM_VideoFrameWholeUpload)->Unit(benchmark::kMillisecond)->UseManualTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("glyph_cell_whole_to_dirty_upload", r.Seconds("BM_GlyphCellWholeUpload"),
                       r.Seconds("BM_GlyphCellDirtyUpload"),
                       "upload time of one evicted glyph sent as the whole cache / as its cell; goal at least 50");
  VyrBench::PrintRatio("video_frame_upload_to_frame_bytes", r.Counter("BM_VideoFrameDirtyUpload", "bytes_per_upload"),
                       double(kFrameWidth) * kFrameHeight * 4,
                       "bytes the device sends per 1080p frame / the frame's bytes; goal at most 1");
  VyrBench::PrintRatio("video_frame_whole_to_dirty_upload", r.Seconds("BM_VideoFrameWholeUpload"),
                       r.Seconds("BM_VideoFrameDirtyUpload"),
                       "upload time of one frame sent as the whole 2048x2048 texture / as the frame");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] {
    if (TheScene().device) {
      GLuint names[2] = {TheScene().wholeCacheName, TheScene().wholeVideoName};
      TheScene().device->MakeCurrent();
      TheScene().device->Gl().glDeleteTextures(2, names);
      if (TheScene().cache) TheScene().cache->Release();
      if (TheScene().video) TheScene().video->Release();
      TheScene().cache = TheScene().video = nullptr;
    }
    Vyr::DX8Graphics::ShutDown();
  });
}
