#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Vyr {

// Gives T its own new and delete: slots of exactly sizeof(T) carved from blocks of N slots and
// recycled last-in first-out. The last slot of a block is never handed out. Blocks are released at
// exit; objects deleted after that are left alone.
template <class T, int N, int Unused, class Self>
class Allocator {
 public:
  static void* operator new(size_t) { return Take(); }
  static void operator delete(void* slot) { Give(slot); }

  struct Stats {
    size_t blocks = 0;
  };
  static Stats GetStats() { return Stats{State().blockCount}; }

 private:
  struct PoolState {
    void* head = nullptr;        // first free slot; each free slot's first word links to the next
    void* blocks = nullptr;      // raw allocations, linked through their first word
    size_t blockCount = 0;
    bool released = false;
    bool exitHandlerInstalled = false;
  };

  static PoolState& State() {
    static PoolState state;  // trivially destructible: stays valid during exit
    return state;
  }
  static void*& Link(void* slot) { return *static_cast<void**>(slot); }

  static void* Take() {
    static_assert(sizeof(T) >= sizeof(void*), "a slot must hold the free-list link");
    PoolState& s = State();
    if (s.released) return ::operator new(sizeof(T));
    if (!s.head || !Link(s.head)) Carve(s);
    void* slot = s.head;
    s.head = Link(slot);
    return slot;
  }
  static void Give(void* slot) {
    if (!slot) return;
    PoolState& s = State();
    if (s.released) return;
    Link(slot) = s.head;
    s.head = slot;
  }
  static void Carve(PoolState& s) {
    // One word for the block list, then N slots aligned to 16 bytes.
    constexpr size_t kHeader = 16;
    char* raw = static_cast<char*>(std::malloc(kHeader + N * sizeof(T) + 15));
    if (!raw) throw std::bad_alloc();
    *reinterpret_cast<void**>(raw) = s.blocks;
    s.blocks = raw;
    ++s.blockCount;
    auto start = (reinterpret_cast<uintptr_t>(raw + kHeader) + 15) & ~uintptr_t(15);
    char* first = reinterpret_cast<char*>(start);
    for (int i = 0; i < N; ++i) Link(first + i * sizeof(T)) = i + 1 < N ? first + (i + 1) * sizeof(T) : nullptr;
    s.head = first;
    if (!s.exitHandlerInstalled) {
      s.exitHandlerInstalled = true;
      std::atexit(&ReleaseAll);
    }
  }
  static void ReleaseAll() {
    PoolState& s = State();
    for (void* raw = s.blocks; raw;) {
      void* next = *static_cast<void**>(raw);
      std::free(raw);
      raw = next;
    }
    s.blocks = nullptr;
    s.head = nullptr;
    s.released = true;
  }
};

}  // namespace Vyr
