#pragma once
// The coloured outlines around a battle figure, each kept by whoever asked for it (card targeting,
// influences, teammates), drawn as nested rings around its silhouette. Entries may expire; a
// pulse-marked entry makes the figure pop once and, with the tint on, flushes it faintly red.
#include <cstdint>
#include <deque>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class HierHierarchyInstance;
}
class EmwVisualBaseObj;

class DskOutlineSet {
 public:
  struct Entry {
    Vyr::Color color;
    uint32_t requester = 0;
    bool pulse = false;
    float time = 0.0f;  // above 0: seconds until the entry expires
  };
  // Each ring lies this many units outside the one within it.
  static constexpr float kRingWidth = 4.0f;

  // Replaces the colour and time of the requester's entry (its pulse mark stays), or adds one: a
  // pulse-marked entry in front, any other at the back.
  Entry& Set(Vyr::Color color, uint32_t requester, bool pulse, float time);
  void Remove(uint32_t requester);
  Entry* Find(uint32_t requester);
  // Ages the entries and drops the expired ones, then starts the pop (and the tint) when a
  // pulse-marked entry came, or fades the tint out when the last one went; the wobble the pop
  // turned off comes back once the pop is over. Answers whether a pulse-marked entry is present.
  // Without an instance only the entries change.
  bool Update(float dt, Vyr::HierHierarchyInstance* instance);
  // The rings around the figure drawn at (x, y), outermost first, each entry's opacity times
  // `alpha`: the figure itself is drawn over their middle afterwards.
  void Render(float dt, float alpha, EmwVisualBaseObj* figure, float x, float y);

  const std::deque<Entry>& Entries() const { return entries_; }
  bool changed = false;
  bool active = false;
  bool tint = false;

 private:
  std::deque<Entry> entries_;
  Vyr::WeakRef tintMover_;
  Vyr::WeakRef popMover_;
  // The instance's wobble was on when a pop turned it off; it comes back after the pop.
  bool savedWobble_ = false;
};
