/*
 * Keeps two separate ledgers of kind and name pairs, one for missing resources and one for damaged
 * ones. The public functions reach them through Missing() and Damaged(), which create each ledger
 * on first use. Each ledger has its own lock, and entries are touched only while it is held.
 */
#include "engine/storage/missing_resources.h"

#include <algorithm>
#include <mutex>

namespace Vyr {
namespace {
struct Ledger {
  std::mutex lock;
  std::vector<MissingResources::Entry> entries;

  // Search and insertion share one lock, so two threads noting the same pair cannot both get true.
  // The same name under another kind is a new entry.
  bool Note(std::string_view kind, std::string_view name) {
    std::lock_guard guard(lock);
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const MissingResources::Entry& e) { return e.kind == kind && e.name == name; });
    if (!known) entries.push_back({std::string(kind), std::string(name)});
    return !known;
  }
  std::vector<MissingResources::Entry> List() {
    std::lock_guard guard(lock);
    // The copy is made before the guard lets go, so callers can walk it without the lock.
    return entries;
  }
};
// Never destroyed: lookups may come from exit handlers.
Ledger& Missing() {
  static auto* ledger = new Ledger;
  return *ledger;
}
Ledger& Damaged() {
  static auto* ledger = new Ledger;
  return *ledger;
}
}  // namespace

namespace MissingResources {

void Note(std::string_view kind, std::string_view name) { Missing().Note(kind, name); }

std::vector<Entry> List() { return Missing().List(); }

void Clear() {
  Ledger& ledger = Missing();
  std::lock_guard guard(ledger.lock);
  ledger.entries.clear();
}

}  // namespace MissingResources

namespace DamagedResources {

bool Note(std::string_view kind, std::string_view name) { return Damaged().Note(kind, name); }

size_t Count() {
  Ledger& ledger = Damaged();
  std::lock_guard guard(ledger.lock);
  return ledger.entries.size();
}

}  // namespace DamagedResources

}  // namespace Vyr
