#pragma once
// The resource manager of data matrices; it also owns the fixed-size pools of the cells' texts.
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/storage/data_matrix.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class MatrixManager : public ResourceManager<DataMatrix>, public Singleton<MatrixManager> {
  VYR_DECLARE_CLASS(MatrixManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The singleton, created on first use and entered in the root's resource-manager group.
  static MatrixManager* Get();
  MatrixManager();
  ~MatrixManager() override;

  int GetTeardownPriority() override { return 0; }
  // "null_matrix", with one reference added for the caller.
  Object* GetDefaultResource() override;

  // One block of count x itemSize bytes; replaces the pool of that item size for new strings.
  void AddStringPool(uint32_t count, uint32_t itemSize);
  // A string of `length` bytes (terminator included), from the smallest pool that fits.
  char* AllocString(uint32_t length);
  void FreeString(char* text);

 private:
  struct Pool {
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    uint32_t itemSize = 0;
    uint32_t freeHead = 0;  // index of the first free item, kNoItem when none
    bool Contains(const char* text) const {
      auto* p = reinterpret_cast<const uint8_t*>(text);
      return p >= block && p < block + blockSize;
    }
  };
  static constexpr uint32_t kNoItem = 0xFFFFFFFFu;

  std::mutex poolMutex_;  // matrices load on the loader thread too
  std::map<uint32_t, Pool> pools_;
  // Pools replaced by a pool of the same item size: strings still out in them come back here.
  std::vector<Pool> retired_;
};

}  // namespace Vyr
