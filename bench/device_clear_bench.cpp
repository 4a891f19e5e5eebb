// A clear of a 1920x1080 back buffer on the headless (recording) device against a memset of the same
// bytes: headless runs clear several times a frame, so a clear must cost what a fill of memory does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_ratios.h"
#include "platform/d3d9/recording_device.h"

namespace {

using namespace d3d9;

constexpr UINT kWidth = 1920, kHeight = 1080;

struct HeadlessDevice {
  HeadlessDevice() {
    SetBackend(Backend::Recording);
    ResetRecordingConfig();
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = kWidth;
    pp.BackBufferHeight = kHeight;
    pp.Windowed = 1;
    IDirect3DDevice9* made = nullptr;
    if (d3d && d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &made) == D3D_OK)
      device = static_cast<RecordingDevice*>(made);
  }
  ~HeadlessDevice() {
    if (device) device->Release();
    if (d3d) d3d->Release();
  }
  IDirect3D9* d3d = nullptr;
  RecordingDevice* device = nullptr;
};

void BM_HeadlessClear(benchmark::State& state) {
  HeadlessDevice headless;
  if (!headless.device) {
    state.SkipWithError("the recording device was not made");
    return;
  }
  D3DCOLOR color = 0xFF102030u;
  for (auto _ : state) {
    // The log of calls is the device's, not the fill's: keep it from growing over the run.
    headless.device->ClearLog();
    headless.device->Clear(0, nullptr, D3DCLEAR_TARGET, color++, 1.0f, 0);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_HeadlessClear)->Unit(benchmark::kMicrosecond);

void BM_MemsetOfTheSameBytes(benchmark::State& state) {
  std::vector<unsigned char> bytes(size_t(kWidth) * kHeight * 4);
  int value = 0;
  for (auto _ : state) {
    std::memset(bytes.data(), value++ & 0xFF, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MemsetOfTheSameBytes)->Unit(benchmark::kMicrosecond);

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("headless_clear_to_memset", r.Seconds("BM_HeadlessClear"), r.Seconds("BM_MemsetOfTheSameBytes"),
                       "time of a 1920x1080 clear on the headless device / time of a memset of its bytes; goal <= 2");
}

}  // namespace

int main(int argc, char** argv) { return VyrBench::RunWithRatios(argc, argv, PrintRatios); }
