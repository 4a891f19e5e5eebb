#pragma once
// A .pac archive whose entries are each read through their own stream.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/package.h"

namespace Vyr {

class File;

class PacPackage : public Package {
  VYR_DECLARE_CLASS(PacPackage)
 public:
  explicit PacPackage(const std::string& path);
  File* OpenFile(const std::string& name) override;
  // Entry names in descending order.
  void EnumFiles(std::vector<std::string>& names) override;
  const std::string& GetPath() const { return path_; }
  const PacDirectory& GetDirectory() const { return directory_; }
  bool IsWhole() const override { return whole_; }

 private:
  std::string path_;
  PacDirectory directory_;
  bool whole_ = false;
};

}  // namespace Vyr
