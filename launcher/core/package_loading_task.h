#pragma once
// A loading-layer job that mounts one package through the root and keeps it, so that whoever
// queued it can take the package over once loading completes.
#include <string>

#include "engine/core/interfaces.h"

namespace Vyr {
class Package;
}  // namespace Vyr

class OrvPackageLoadingTask : public Vyr::ITask {
  VYR_DECLARE_CLASS(OrvPackageLoadingTask)
 public:
  // Tasks made here load a packed package wholly into memory.
  OrvPackageLoadingTask(std::string packageName, bool packedFirst);
  ~OrvPackageLoadingTask() override;

  // Mounts the package through the root; always true, so a missing package never stops the layer.
  bool Execute() override;

  const std::string& GetPackageName() const { return packageName_; }
  bool IsInMemory() const { return inMemory_; }
  bool IsPackedFirst() const { return packedFirst_; }
  // The mounted package, or null before the task ran or when nothing was found. No reference is
  // held: the package stays mounted in the root, which owns it.
  Vyr::Package* GetResult() const { return result_; }

 private:
  std::string packageName_;
  bool inMemory_ = true;
  bool packedFirst_ = false;
  // A plain pointer: the task runs on the loader's worker thread, where it must not touch the
  // weak-reference pool or reference counts that the main thread uses.
  Vyr::Package* result_ = nullptr;
};
