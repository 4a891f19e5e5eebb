#pragma once
// An in-memory file that owns its bytes and grows as it is written.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"

namespace Vyr {

class VectorFile : public File {
  VYR_DECLARE_CLASS(VectorFile)
 public:
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return position_ >= static_cast<int>(bytes_.size()); }
  bool IsOpen() override { return true; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int position_ = 0;
};

}  // namespace Vyr
