#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Vyr {

// Free-list storage for small records that every object makes and drops (weak blocks, parent
// links): blocks of exactly sizeof(T), carved from pools of N and recycled last-in first-out, so a
// tree of thousands of objects costs no heap call per record. The last block of a pool is never
// handed out. Pools are never freed. Objects are also built on loader threads, so a spin lock
// (uncontended in practice) guards the list. Take gives raw storage: the caller constructs in it.
template <class T, int N>
class BlockPool {
  static_assert(sizeof(T) >= sizeof(void*), "a free block must hold the list link");

 public:
  static void* Take() {
    Guard guard;
    State& s = Get();
    if (!s.head || !Link(s.head)) Carve(s);
    void* block = s.head;
    s.head = Link(block);
    return block;
  }
  static void Give(void* block) {
    Guard guard;
    State& s = Get();
    Link(block) = s.head;
    s.head = block;
  }
  static size_t PoolCount() {
    Guard guard;
    return Get().poolCount;
  }
  static void* FreeListHead() {
    Guard guard;
    return Get().head;
  }

 private:
  struct State {
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    void* head = nullptr;   // each free block's first word links to the next
    void* pools = nullptr;  // raw pool allocations, linked through their first word
    size_t poolCount = 0;
  };
  static State& Get() {
    static State state;  // trivially destructible: usable during exit
    return state;
  }
  struct Guard {
    Guard() {
      while (Get().lock.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Guard() { Get().lock.clear(std::memory_order_release); }
  };
  static void*& Link(void* block) { return *static_cast<void**>(block); }
  static void Carve(State& s) {
    constexpr size_t kHeader = 16;
    constexpr size_t kAlign = alignof(T) > 16 ? alignof(T) : 16;
    char* raw = static_cast<char*>(std::malloc(kHeader + N * sizeof(T) + kAlign - 1));
    if (!raw) throw std::bad_alloc();
    Link(raw) = s.pools;
    s.pools = raw;
    ++s.poolCount;
    char* first = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw + kHeader) + kAlign - 1) & ~uintptr_t(kAlign - 1));
    for (int i = 0; i < N; ++i) Link(first + i * sizeof(T)) = i + 1 < N ? first + (i + 1) * sizeof(T) : nullptr;
    s.head = first;  // a lone block left from the previous list is dropped
  }
};

}  // namespace Vyr
