/*
 * Keeps one outline entry per requester and plays the pop and tint that go with pulse-marked
 * entries. Set and Remove edit the list, Update ages it and compares it with `active` from the
 * previous call to notice a pulse starting or ending, and Render draws the list as rings. The list
 * order is the ring order, with the front entry innermost.
 */
#include "game/rules/board/outline_set.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/visual_base_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/board_edges.h"

namespace {

// The pop: 1.05 wide and high, up in 0.05 s, held 0.02 s, down in 0.15 s.
constexpr float kPopScale = 1.05f, kPopRise = 0.05f, kPopHold = 0.02f, kPopFall = 0.15f;
// The tint: endless, a faint red added, in and out over 0.04 s.
constexpr uint32_t kTintAdd = 0x14320000u;
constexpr float kTintFade = 0.04f;

}  // namespace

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
    entries_.push_front(entry);
    return entries_.front();
  }
  // The returned reference points into the deque, so it must not be kept across a Remove or an
  // Update that may erase entries.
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

bool DskOutlineSet::Update(float dt, Vyr::HierHierarchyInstance* instance) {
  std::vector<uint32_t> expired;
  for (Entry& entry : entries_) {
    if (entry.time <= 0.0f) continue;
    // Clamping to exactly 0 makes the equality test below work: 0.1 s left with a step of 0.25 s
    // gives 0, not -0.15. Entries that start at 0 or less were skipped above and never expire.
    entry.time = std::max(entry.time - dt, 0.0f);
    if (entry.time == 0.0f) expired.push_back(entry.requester);
  }
  // Removal waits until the loop is over, because erasing from the deque would invalidate the
  // loop's iterators.
  for (uint32_t requester : expired) Remove(requester);
  const bool pulsing = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.pulse; });
  if (pulsing && !active && instance) {
    // A pop still running from the last activation has the wobble off already: keep what it saved.
    savedWobble_ = savedWobble_ || instance->GetWobbleEnabled();
    instance->SetWobbleEnabled(false);
    Vyr::StrongRef<Vyr::HierMover> pop =
        GetDskBoardEdges().ScalePulseMover(kPopScale, kPopScale, kPopRise, kPopHold, kPopFall);
    if (pop) {
      instance->InsertMover(pop.Get());
      popMover_ = pop.Get();
    }
    if (tint) {
      Vyr::StrongRef<Vyr::HierMover> flush(
          new EmwColorizeMover(-1.0f, Vyr::Color(0xFFFFFFFFu), Vyr::Color(kTintAdd), kTintFade, 0.0f));
      instance->InsertMover(flush.Get());
      tintMover_ = flush.Get();
    }
  } else if (!pulsing) {
    // The tint has no end of its own, so it is ended here once no pulse-marked entry is left.
    if (auto* flush = tintMover_.GetAs<Vyr::HierMover>()) flush->Kill(-1.0f);
    tintMover_.Reset();
  }
  if (!popMover_.IsAlive() && savedWobble_ && instance) {
    instance->SetWobbleEnabled(true);
    savedWobble_ = false;
  }
  active = pulsing;
  return active;
}

void DskOutlineSet::Render(float dt, float alpha, EmwVisualBaseObj* figure, float x, float y) {
  if (!figure) return;
  // Counts down so that wider rings are drawn first: three entries get widths 12, 8 and 4. An
  // empty list draws nothing.
  for (size_t n = entries_.size(); n-- > 0;) {
    const Vyr::Color color = entries_[n].color;
    const auto opacity = static_cast<uint8_t>(std::clamp(std::trunc(float(color.argb >> 24) * alpha), 0.0f, 255.0f));
    figure->DrawOutlineSilhouette(dt, color, kRingWidth * float(n + 1), x, y, opacity);
  }
}
