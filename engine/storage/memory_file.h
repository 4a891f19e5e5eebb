#pragma once
// A window onto memory the file does not own; an owner object, when given, keeps that memory alive.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"

namespace Vyr {

class MemoryFile : public File {
  VYR_DECLARE_CLASS(MemoryFile)
 public:
  MemoryFile() = default;
  MemoryFile(const void* data, int size, RefObj* owner);
  ~MemoryFile() override;
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return data_ && position_ >= size_; }
  bool IsOpen() override { return true; }
  std::string GetName() override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
  uint8_t* data_ = nullptr;
  int size_ = 0;
  int position_ = 0;
  RefObj* owner_ = nullptr;
};

}  // namespace Vyr
