/*
 * Adapts a SimpleFile stream to the File interface, with the name stored beside it.
 */
#pragma once
// A file on disk through a C stream; closed by the destructor.
#include <cstddef>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

class DiskFile : public File {
  VYR_DECLARE_CLASS(DiskFile)
 public:
  DiskFile() = default;
  // The result of opening is not reported here, so ask IsOpen before use.
  DiskFile(const std::string& path, const char* mode);
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override;
  bool IsOpen() override { return stream_.IsOpen(); }
  std::string GetName() override { return name_; }
  // Changes the reported name and leaves the open stream alone.
  void SetName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
  SimpleFile stream_;
};

}  // namespace Vyr
