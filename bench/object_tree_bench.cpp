// Loading a large object tree from memory, against a plain copy of the same bytes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/core/allocator.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"

namespace {

// A node as content objects are: a version byte, a few numbers, a name-like text, a reference and
// a serialized child group. Its storage comes from its class's pool, as a class made by the thousand
// takes it: a load of a tree costs no heap allocation per node once the pool has grown.
class BenchNode : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::Allocator<BenchNode, 256, 4, BenchNode> {
  VYR_DECLARE_CLASS(BenchNode)
 public:
  explicit BenchNode(std::string name) : DynGroupHelper<Vyr::Object>(std::move(name)) {
    SetGroupCount(1);
    SetGroup(0, &children_);
    children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  }
  ~BenchNode() override { RemoveAllGroups(true); }
  bool Serialize(Vyr::ObjectSerializator* s) override {
    uint8_t version = 1;
    if (!s->SerializeBytes(&version, 1) || !s->Serialize32(values_, 4) || !s->SerializeString(label_)) return false;
    if (s->IsLoading())
      s->ReadObjectRef(&ref_);
    else
      s->WriteObjectRef(ref_);
    return DynGroupHelper<Vyr::Object>::Serialize(s);
  }
  void Fill(int index, Vyr::Object* ref) {
    for (uint32_t i = 0; i < 4; ++i) values_[i] = static_cast<uint32_t>(index) * 31 + i;
    label_ = "label_" + std::to_string(index);
    ref_ = ref;
  }

 private:
  Vyr::StdVectorDynGroup<Vyr::Object> children_;
  uint32_t values_[4] = {};
  std::string label_;
  Vyr::Object* ref_ = nullptr;
};

VYR_IMPLEMENT_CLASS(BenchNode, "BenchNode", &Vyr::NamedFactoryOf<BenchNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(BenchNode, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(BenchNode)

constexpr int kDepth = 5, kChildren = 8;
// The root and 8 + 64 + ... + 32768 nodes below it.
constexpr int kObjects = 1 + 8 + 64 + 512 + 4096 + 32768;

// 37449 nodes: eight children per node, five levels, each referring to its parent.
const std::vector<uint8_t>& TreeBytes() {
  static const std::vector<uint8_t> bytes = [] {
    Vyr::Root::Get()->SetEchoToStdErr(false);
    int count = 0;
    Vyr::StrongRef<BenchNode> root(new BenchNode("root"));
    std::vector<BenchNode*> level = {root.Get()};
    for (int depth = 0; depth < kDepth; ++depth) {
      std::vector<BenchNode*> next;
      for (BenchNode* parent : level) {
        for (int i = 0; i < kChildren; ++i) {
          auto* child = new BenchNode("node_" + std::to_string(++count));
          child->Fill(count, parent);
          parent->InsertObject(child, 0, 1);
          next.push_back(child);
        }
      }
      level.swap(next);
    }
    if (count + 1 != kObjects) std::abort();
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    if (!writer.SaveHierarchy(root.Get())) std::abort();
    return file->Bytes();
  }();
  return bytes;
}

// Reads the tree and gives back its root, with one reference; the reader is gone by then.
Vyr::Object* Load(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::MemoryFile> file(
      new Vyr::MemoryFile(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  Vyr::BasicSerializator reader(file.Get());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, true);
  if (!root) std::abort();
  return root;
}

void LoadOnce(const std::vector<uint8_t>& bytes) { Load(bytes)->Release(); }

// The bytes copied into a buffer allocated once, as a reader that only moved them would cost.
void CopyOnce(const std::vector<uint8_t>& bytes) {
  static std::vector<uint8_t> copy(bytes.size());
  std::memcpy(copy.data(), bytes.data(), bytes.size());
  benchmark::DoNotOptimize(copy.data());
  benchmark::ClobberMemory();
}

void BM_LoadObjectTree(benchmark::State& state) {
  const auto& bytes = TreeBytes();
  for (auto _ : state) LoadOnce(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["objects_per_second"] =
      benchmark::Counter(double(state.iterations()) * kObjects, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadObjectTree)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The load alone: destroying the tree afterwards (object code, not the reader's) is not timed.
// Timed in the thread's CPU time, which other work on the machine disturbs less than the clock.
void BM_LoadObjectTreeWithoutRelease(benchmark::State& state) {
  const auto& bytes = TreeBytes();
  for (auto _ : state) {
    double start = ThreadCpuSeconds();
    Vyr::Object* root = Load(bytes);
    state.SetIterationTime(ThreadCpuSeconds() - start);
    root->Release();
  }
  state.counters["objects_per_second"] =
      benchmark::Counter(double(state.iterations()) * kObjects, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadObjectTreeWithoutRelease)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CopyTreeBytes(benchmark::State& state) {
  const auto& bytes = TreeBytes();
  for (auto _ : state) CopyOnce(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CopyTreeBytes)->Unit(benchmark::kMicrosecond);

// Both in one loop, so that the ratio of load time to copy time is measured under the same load.
void BM_LoadToCopyRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto& bytes = TreeBytes();
  Clock::duration load{};
  Clock::duration copy{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    LoadOnce(bytes);
    auto t1 = Clock::now();
    CopyOnce(bytes);
    auto t2 = Clock::now();
    load += t1 - t0;
    copy += t2 - t1;
  }
  state.counters["tree_bytes"] = static_cast<double>(bytes.size());
  state.counters["load_to_copy"] = copy.count() > 0 ? static_cast<double>(load.count()) / copy.count() : 0.0;
}
BENCHMARK(BM_LoadToCopyRatio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    double perObject = r.Seconds("BM_LoadObjectTree") / kObjects;
    double perObjectCpu = r.CpuSeconds("BM_LoadObjectTree") / kObjects;
    double loadOnly = r.Seconds("BM_LoadObjectTreeWithoutRelease") / kObjects;
    if (perObject > 0)
      std::printf("object tree load and release: %.1f ns per object (%.1f ns of CPU time), %d objects\n",
                  perObject * 1e9, perObjectCpu * 1e9, kObjects);
    if (loadOnly > 0) std::printf("object tree load alone: %.1f ns of CPU time per object\n", loadOnly * 1e9);
    VyrBench::PrintRatio("object_tree_load_to_copy", r.Counter("BM_LoadToCopyRatio", "load_to_copy"), 1.0,
                         "time to load the tree / time to copy its bytes, measured in one loop");
  });
}
