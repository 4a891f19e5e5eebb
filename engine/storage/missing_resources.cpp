#include "engine/storage/missing_resources.h"

#include <algorithm>
#include <mutex>

namespace Vyr::MissingResources {
namespace {
struct Ledger {
  std::mutex lock;
  std::vector<Entry> entries;
};
Ledger& TheLedger() {
  static auto* ledger = new Ledger;  // never destroyed: lookups may come from exit handlers
  return *ledger;
}
}  // namespace

void Note(std::string_view kind, std::string_view name) {
  Ledger& ledger = TheLedger();
  std::lock_guard guard(ledger.lock);
  const bool known = std::any_of(ledger.entries.begin(), ledger.entries.end(),
                                 [&](const Entry& e) { return e.kind == kind && e.name == name; });
  if (!known) ledger.entries.push_back({std::string(kind), std::string(name)});
}

std::vector<Entry> List() {
  Ledger& ledger = TheLedger();
  std::lock_guard guard(ledger.lock);
  return ledger.entries;
}

void Clear() {
  Ledger& ledger = TheLedger();
  std::lock_guard guard(ledger.lock);
  ledger.entries.clear();
}

}  // namespace Vyr::MissingResources
