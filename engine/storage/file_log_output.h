/*
 * Declares a log output that holds one stdio stream for its whole life and can also exist without
 * one.
 */
#pragma once
// Appends every line to a file, flushing after each.
#include <cstdarg>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"
#include "engine/storage/log_output.h"

namespace Vyr {

class FileLogOutput : public LogOutput {
  VYR_DECLARE_CLASS(FileLogOutput)
 public:
  explicit FileLogOutput(const std::string& path);
  ~FileLogOutput() override;
  void Write(const char* line) override;
  const std::string& GetPath() const { return path_; }
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::string path_;
  // Null when the open failed; Write then drops its lines.
  std::FILE* file_ = nullptr;
};

}  // namespace Vyr
