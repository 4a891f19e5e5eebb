// The fuzz targets' entry without libFuzzer: each file named (or found in a folder named) on the
// command line is read and handed to the target once, in name order. A g++ sanitizer tree builds its
// targets this way, so the committed corpora and the reproducers among them are replayed without a
// second, clang-built tree.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
namespace VyrTest {
// The edges of the libraries the target links, bound as the program binds them (generated per target).
void BindLinkedEdges();
}  // namespace VyrTest
// The leak checker's, where the sanitizers are linked in.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  VyrTest::BindLinkedEdges();
  // What a target sets up once lives as long as the process, as under libFuzzer, whose leak checks
  // judge only what each input leaves behind.
  if (LLVMFuzzerInitialize) {
    if (__lsan_disable) __lsan_disable();
    LLVMFuzzerInitialize(&argc, &argv);
    if (__lsan_enable) __lsan_enable();
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // libFuzzer's flags (-runs=, -max_total_time=, ...) mean nothing to a replay.
    if (arg.starts_with("-")) continue;
    std::error_code error;
    if (std::filesystem::is_directory(arg, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg, error)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
      if (error) {
        std::fprintf(stderr, "cannot list %s: %s\n", arg.c_str(), error.message().c_str());
        return 2;
      }
    } else if (std::filesystem::is_regular_file(arg, error)) {
      inputs.emplace_back(arg);
    } else {
      std::fprintf(stderr, "no such input: %s\n", arg.c_str());
      return 2;
    }
  }
  std::sort(inputs.begin(), inputs.end());
  std::vector<uint8_t> bytes;
  for (const auto& path : inputs) {
    if (!ReadWhole(path, bytes)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    // A copy of exactly the input's size, so a read past its end is caught as libFuzzer would.
    std::vector<uint8_t> input(bytes);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
