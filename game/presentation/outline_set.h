#pragma once
// The coloured outlines around a battle figure, each kept by whoever asked for it (card targeting,
// influences, teammates). Entries may expire; a pulse-marked entry makes the figure pop once.
#include <cstdint>
#include <deque>

#include "engine/core/geometry.h"

class DskOutlineSet {
 public:
  struct Entry {
    Vyr::Color color;
    uint32_t requester = 0;
    bool pulse = false;
    float time = 0.0f;  // above 0: seconds until the entry expires
  };

  // Replaces the colour and time of the requester's entry (its pulse mark stays), or adds one: a
  // pulse-marked entry in front, any other at the back.
  Entry& Set(Vyr::Color color, uint32_t requester, bool pulse, float time);
  void Remove(uint32_t requester);
  Entry* Find(uint32_t requester);
  // Ages the entries and drops the expired ones; answers whether a pulse-marked entry is present.
  bool Update(float dt);

  const std::deque<Entry>& Entries() const { return entries_; }
  bool changed = false;
  bool active = false;
  bool tint = false;

 private:
  std::deque<Entry> entries_;
};
