/*
 * Cuts content numbers to a range and warns about a cut once per pair of owner and field. Count
 * and Amount supply the fixed bounds; Clamp does the cutting and keeps the record of warnings
 * already given.
 */
#include "game/rules/content/content_bounds.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "engine/storage/root.h"

namespace DskContentBounds {

int64_t Clamp(int64_t value, int64_t low, int64_t high, const std::string& owner, const char* field) {
  if (value >= low && value <= high) return value;
  const int64_t taken = std::clamp(value, low, high);
  // Both statics live as long as the process and are shared by all callers, hence the lock around
  // the set.
  static std::mutex guard;
  static std::set<std::pair<std::string, std::string>> logged;
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(guard);
    first = logged.emplace(owner, field).second;
  }
  if (first)
    Vyr::Log(Vyr::LOG_WARNING, "%s: %s %lld is outside %lld to %lld, %lld taken", owner.c_str(), field,
             static_cast<long long>(value), static_cast<long long>(low), static_cast<long long>(high),
             static_cast<long long>(taken));
  return taken;
}

// 250 gives 100 with a warning, -5 gives 0 without one.
int32_t Count(int64_t value, const std::string& owner, const char* field) {
  // Below 0 a loop runs no time, as it always did.
  return value < 0 ? 0 : static_cast<int32_t>(Clamp(value, 0, kMaxCount, owner, field));
}

int32_t Amount(int64_t value, const std::string& owner, const char* field) {
  return static_cast<int32_t>(Clamp(value, -kMaxAmount, kMaxAmount, owner, field));
}

}  // namespace DskContentBounds
