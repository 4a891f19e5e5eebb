#pragma once
// A file written through a temporary file beside it: with "w" in the mode the bytes go to
// path + ".tmp", and Close renames that over the path, so the path only ever holds a complete
// version. Without "w" the path itself is opened and must exist.
#include <cstddef>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/file.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

class SaveFile : public File {
  VYR_DECLARE_CLASS(SaveFile)
 public:
  SaveFile() = default;
  SaveFile(const std::string& path, const char* mode);
  ~SaveFile() override;
  int Read(void* buffer, int count) override;
  // 0 after logging when the write fails; the file then never replaces the path.
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override;
  bool IsOpen() override { return file_.IsOpen(); }
  std::string GetName() override { return name_; }
  void SetName(const std::string& name) override;
  // Closes the file and, when it was written, commits the temporary file over the path. True when
  // the file was open and everything it was asked to do succeeded; after a failed write nothing is
  // committed, the old file stays and the result is false.
  bool Close();
  // Writes all the bytes and closes the file: true only when every byte was written and the file
  // committed, as Close says.
  bool WriteAllAndClose(const void* data, size_t size);
  const std::string& GetTempName() const { return tempName_; }

 private:
  std::string name_;
  std::string tempName_;
  SimpleFile2 file_;
  bool commit_ = false;
  bool writeFailed_ = false;
};

}  // namespace Vyr
