/*
 * Keeps at most one outline entry per requester in a deque, pulse-marked entries ahead of the
 * others. Set relies on Find to reuse an entry, and Update ages the timed ones and drops them
 * through Remove. The changed flag is raised here but not lowered.
 */
#include "game/presentation/outline_set.h"

#include <algorithm>
#include <vector>

DskOutlineSet::Entry& DskOutlineSet::Set(Vyr::Color color, uint32_t requester, bool pulse, float time) {
  if (Entry* existing = Find(requester)) {
    existing->color = color;
    existing->time = time;
    if (pulse) changed = true;
    return *existing;
  }
  Entry entry{color, requester, pulse, time};
  if (pulse) {
    changed = true;
    // Pushing to the front puts the newest pulse-marked entry first.
    entries_.push_front(entry);
    return entries_.front();
  }
  entries_.push_back(entry);
  return entries_.back();
}

void DskOutlineSet::Remove(uint32_t requester) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [requester](const Entry& e) { return e.requester == requester; });
  if (it == entries_.end()) return;
  if (it->pulse) changed = true;
  entries_.erase(it);
}

DskOutlineSet::Entry* DskOutlineSet::Find(uint32_t requester) {
  for (Entry& entry : entries_)
    if (entry.requester == requester) return &entry;
  return nullptr;
}

bool DskOutlineSet::Update(float dt) {
  std::vector<uint32_t> expired;
  for (Entry& entry : entries_) {
    // A time of 0 or less means no expiry.
    if (entry.time <= 0.0f) continue;
    entry.time = std::max(entry.time - dt, 0.0f);
    if (entry.time == 0.0f) expired.push_back(entry.requester);
  }
  // Removal waits until the loop is over, because erasing from a deque while walking it
  // invalidates the iterators.
  for (uint32_t requester : expired) Remove(requester);
  active = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.pulse; });
  return active;
}
