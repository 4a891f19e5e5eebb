#pragma once
// The monster controllers the monster actions queue so far: a pause and the escape. How the other
// controllers change the monster, and their co-op payloads, come with the monster battle object.
#include <cstdint>

#include "game/battle/battle_figures.h"

// A pause on the monster's queue.
class DskMonsterWaitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterWaitController)
 public:
  DskMonsterWaitController() = default;
  // An object the wait keeps alive until it ends (or none) and the pause in milliseconds.
  DskMonsterWaitController(Vyr::RefObj* extra, uint32_t durationMs) : extraReference(extra), duration(durationMs) {}
  uint8_t GetTypeId() override { return TYPE_WAIT; }
  uint32_t GetDuration() override { return duration; }

  Vyr::StrongRef<Vyr::RefObj> extraReference;
  uint32_t duration = 0;
};

// Takes the monster off the board with the chosen transition.
class DskMonsterEscapeController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterEscapeController)
 public:
  static constexpr uint32_t kDuration = 1500;
  DskMonsterEscapeController() = default;
  explicit DskMonsterEscapeController(int32_t transition) : transitionType(transition) {}
  uint8_t GetTypeId() override { return TYPE_ESCAPE; }
  uint32_t GetDuration() override { return kDuration; }

  int32_t transitionType = -1;
};
