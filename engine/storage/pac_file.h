#pragma once
// One entry of a .pac archive, read through its own stream on the archive and unscrambled.
#include <cstddef>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

class PacFile : public File {
  VYR_DECLARE_CLASS(PacFile)
 public:
  PacFile() = default;
  PacFile(const std::string& packagePath, int offset, int size);
  int Read(void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return position_ >= size_; }
  bool IsOpen() override { return stream_.IsOpen(); }

 private:
  SimpleFile stream_;
  int offset_ = 0;
  int size_ = 0;
  int position_ = 0;
};

}  // namespace Vyr
