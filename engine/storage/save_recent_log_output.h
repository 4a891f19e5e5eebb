#pragma once
// Keeps the most recent lines, newest first.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"
#include "engine/storage/log_output.h"

namespace Vyr {

class SaveRecentLogOutput : public LogOutput, public SingletonEx<SaveRecentLogOutput> {
  VYR_DECLARE_CLASS(SaveRecentLogOutput)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  SaveRecentLogOutput(const std::string& name, int capacity);
  void Write(const char* line) override;
  int32_t GetItemCount() const { return static_cast<int32_t>(lines_.size()); }
  // Index 0 is the newest line; an index outside the held lines reads as an empty text.
  std::string GetLine(int index) const;

 private:
  size_t capacity_;
  std::vector<std::string> lines_;
};

}  // namespace Vyr
