#pragma once
// Per-class operator new and delete served from a slot pool.
#include <cstddef>
#include <cstdlib>

#include "engine/core/block_pool.h"

namespace Vyr {

// Gives T its own new and delete from a pool of slots of exactly sizeof(T), carved from blocks of N
// slots and recycled last-in first-out. The last slot of a block is never handed out. Blocks are
// released at exit; objects deleted after that are left alone.
template <class T, int N, int Unused, class Self>
class Allocator {
 public:
  static void* operator new(size_t) { return Pool().Take(); }
  static void operator delete(void* slot) { Pool().Give(slot); }

  struct Stats {
    size_t blocks = 0;
  };
  static Stats GetStats() { return Stats{Pool().BlockCount()}; }

  static SlotPool& Pool() {
    static SlotPool pool(sizeof(T), alignof(T), N, false);
    static const bool releasedAtExit [[maybe_unused]] = (std::atexit([] { Pool().ReleaseBlocks(); }), true);
    return pool;
  }
};

}  // namespace Vyr
