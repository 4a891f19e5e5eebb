/*
 * Enters the matrix manager in the root and hands out strings from pools of fixed-size items,
 * falling back to the heap. Pools are keyed by item size, and each threads its free list through
 * its own unused items. A string carries no mark of its origin, so FreeString finds the owning
 * pool by address. poolMutex_ is held while a pool is added or a string is taken or given back.
 */
#include "engine/storage/matrix_manager.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "engine/core/property.h"
#include "engine/storage/csv.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace DataMatrixShared;

VYR_IMPLEMENT_CLASS(MatrixManager, "MatrixManager", nullptr, nullptr, nullptr, &MatrixManager::RegisterProperties,
                    VYR_BASE(MatrixManager, ResourceManagerBase))

MatrixManager* MatrixManager::Get() {
  if (MatrixManager* manager = Instance()) return manager;
  return new MatrixManager();
}

MatrixManager::MatrixManager() { Root::Get()->InsertObject(this, Root::RESOURCE_MANAGERS); }

MatrixManager::~MatrixManager() {
  if (Instance() == this) {
    // Texts may lie in the blocks deleted below, so the live matrices let go of them first.
    std::lock_guard<std::mutex> lock(Live().mutex);
    for (DataMatrix* matrix : Live().matrices) matrix->ReleaseTexts();
  }
  for (auto& entry : pools_) delete[] entry.second.block;
  for (Pool& pool : retired_) delete[] pool.block;
}

Object* MatrixManager::GetDefaultResource() {
  DataMatrix* fallback = DataMatrix::NullMatrix();
  fallback->AddRef();
  return fallback;
}

void MatrixManager::AddStringPool(uint32_t count, uint32_t itemSize) {
  // A free item keeps the 32-bit index of the next free one in its first 4 bytes, so no item may
  // be smaller.
  if (itemSize < 4) {
    Log(LOG_WARNING, "Cannot allocate strings shorter than 4 bytes");
    itemSize = 4;
  }
  uint64_t bytes = static_cast<uint64_t>(count) * itemSize;
  // blockSize is 32 bits wide; a larger request adds nothing and leaves the present pool of that
  // size in use.
  if (bytes > 0xFFFFFFFFu) return;
  Pool pool;
  pool.itemSize = itemSize;
  pool.blockSize = static_cast<uint32_t>(bytes);
  pool.block = new uint8_t[bytes > 0 ? bytes : 1];
  pool.freeHead = count > 0 ? 0 : kNoItem;
  // With count 3 and itemSize 8, the items at bytes 0, 8 and 16 hold 1, 2 and kNoItem.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t next = i + 1 < count ? i + 1 : kNoItem;
    std::memcpy(pool.block + static_cast<uint64_t>(i) * itemSize, &next, sizeof next);
  }
  std::lock_guard<std::mutex> lock(poolMutex_);
  if (auto it = pools_.find(itemSize); it != pools_.end()) {
    // Strings given out by the old pool still come back to it.
    retired_.push_back(it->second);
    it->second = pool;
  } else {
    pools_.emplace(itemSize, pool);
  }
}

char* MatrixManager::AllocString(uint32_t length) {
  {
    std::lock_guard<std::mutex> lock(poolMutex_);
    // Only the smallest item size that fits is tried: with pools of 16 and 64, length 20 goes to
    // the 64 pool, and to the heap if that one is used up.
    auto it = pools_.lower_bound(length);
    if (it != pools_.end() && it->second.freeHead != kNoItem) {
      Pool& pool = it->second;
      uint8_t* item = pool.block + static_cast<uint64_t>(pool.freeHead) * pool.itemSize;
      // The head must move on before the text is emptied, because the next index lies in those
      // same bytes.
      std::memcpy(&pool.freeHead, item, sizeof pool.freeHead);
      item[0] = 0;
      return reinterpret_cast<char*>(item);
    }
  }
  char* text = new char[length > 0 ? length : 1];
  text[0] = '\0';
  return text;
}

void MatrixManager::FreeString(char* text) {
  if (!text) return;
  std::lock_guard<std::mutex> lock(poolMutex_);
  auto giveBack = [text](Pool& pool) {
    if (!pool.Contains(text)) return false;
    uint32_t index = static_cast<uint32_t>((reinterpret_cast<uint8_t*>(text) - pool.block) / pool.itemSize);
    // The old head is written over the start of the text, and this item becomes the first to be
    // reused.
    std::memcpy(pool.block + static_cast<uint64_t>(index) * pool.itemSize, &pool.freeHead, sizeof pool.freeHead);
    pool.freeHead = index;
    return true;
  };
  for (auto& entry : pools_)
    if (giveBack(entry.second)) return;
  for (Pool& pool : retired_)
    if (giveBack(pool)) return;
  // An address in no block came from the heap branch of AllocString.
  delete[] text;
}

void MatrixManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Matrices", 0, DataMatrix::StaticClass()));
}

}  // namespace Vyr
