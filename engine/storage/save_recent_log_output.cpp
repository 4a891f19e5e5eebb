/*
 * Holds a bounded list of log lines in memory, newest first. Write puts each line at the front,
 * and once the list is full the oldest line gives up its slot. GetLine and the "Item count"
 * property read that same list.
 */
#include "engine/storage/save_recent_log_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(
    SaveRecentLogOutput, "SaveRecentLogOutput",
    [](const char* name) -> Object* { return new SaveRecentLogOutput(name ? name : "", 10); },
    []() -> RefObj* { return new SaveRecentLogOutput("unnamed", 10); }, nullptr,
    &SaveRecentLogOutput::RegisterProperties,
    VYR_BASE(SaveRecentLogOutput, LogOutput))

SaveRecentLogOutput::SaveRecentLogOutput(const std::string& name, int capacity)
    : LogOutput(name), capacity_(static_cast<size_t>(std::max(1, capacity))) {
  lines_.reserve(capacity_);
}

void SaveRecentLogOutput::Write(const char* line) {
  if (lines_.size() < capacity_) {
    lines_.insert(lines_.begin(), line);
    return;
  }
  // Rotating over reverse iterators brings the oldest line from the back to the front, where the
  // next statement overwrites it: [c, b, a] becomes [a, c, b], then [d, c, b]. This needs a
  // non-empty list, which the constructor's minimum capacity of 1 ensures.
  std::rotate(lines_.rbegin(), lines_.rbegin() + 1, lines_.rend());
  lines_.front() = line;
}

std::string SaveRecentLogOutput::GetLine(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return std::string();
  return lines_[static_cast<size_t>(index)];
}

void SaveRecentLogOutput::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<SaveRecentLogOutput, int32_t>(
      "Item count", 1, [](SaveRecentLogOutput& o) { return o.GetItemCount(); }));
}

}  // namespace Vyr
