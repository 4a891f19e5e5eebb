/*
 * Keeps one process-wide map from the address of an edge to its name, its need and a test for
 * being bound. The constructors and destructors of Hook and EdgeSlot fill and empty it under the
 * mutex. The queries run the test when asked, so binding or unbinding an edge needs no call here.
 */
#include "engine/core/edges.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/log_sink.h"

namespace Vyr::Edges {
namespace {

struct Entry {
  // Only the pointer is kept, so the text must outlive the entry.
  const char* name;
  Need need;
  bool (*isBound)(const void*);
};

struct Registry {
  std::mutex mutex;
  std::map<const void*, Entry> edges;
};

Registry& GetRegistry() {
  // Never destroyed: edges of static tables unregister during the program's exit.
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

void Register(const void* edge, const char* name, Need need, bool (*isBound)(const void*)) {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.edges[edge] = Entry{name, need, isBound};
}

void Unregister(const void* edge) {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Copies of an edge never registered but unregister too; erasing an absent address does nothing.
  r.edges.erase(edge);
}

std::vector<std::string> UnboundRequired() {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [edge, entry] : r.edges)
    if (entry.need == REQUIRED && !entry.isBound(edge)) names.emplace_back(entry.name);
  // The map runs in address order, hence the sort.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Names() {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [edge, entry] : r.edges) names.emplace_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

void ReportUnbound(const char* name) { Log(LOG_ERROR, "Edge not bound: %s", name); }

}  // namespace Vyr::Edges
