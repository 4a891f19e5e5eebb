#pragma once
// A log output of its own file, opened for appending; only its owner writes to it. Its name is the
// file's path.
#include <cstdio>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"

class AppendFileLogOutput : public Vyr::LogOutput {
  VYR_DECLARE_CLASS(AppendFileLogOutput)
 public:
  explicit AppendFileLogOutput(std::string name = "unnamed");
  ~AppendFileLogOutput() override;
  // "[dd.mm.yyyy hh:mm] text", flushed; nothing when the file could not be opened.
  void Write(const char* line) override;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};
