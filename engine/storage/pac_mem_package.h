#pragma once
// A .pac archive read through whole when mounted, then kept open: a file opened from it reads the
// entry's bytes from the archive by position as they are asked for, so no copy of the archive is
// held in memory. When the archive cannot be read whole it streams instead.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/package.h"

namespace Vyr {

class File;

class PacMemPackage : public Package {
  VYR_DECLARE_CLASS(PacMemPackage)
 public:
  explicit PacMemPackage(const std::string& path);
  ~PacMemPackage() override;
  // Null when the entry is missing, or when the archive no longer holds all of its bytes.
  File* OpenFile(const std::string& name) override;
  // Entry names in ascending order.
  void EnumFiles(std::vector<std::string>& names) override;
  bool IsInMemory() const { return inMemory_; }
  const std::string& GetPath() const { return path_; }
  bool IsWhole() const override { return whole_; }

 private:
  std::string path_;
  PacDirectory directory_;
  // The archive, read by position from any thread; -1 when it streams or is not mounted.
  int descriptor_ = -1;
  bool inMemory_ = false;
  bool whole_ = false;
};

}  // namespace Vyr
