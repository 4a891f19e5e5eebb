#pragma once
// What the run summary shows of a retired hero's run, built when the hero retires.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/run/retire_helpers.h"

class DskCharacterInstanceBase;
struct DskRunFinishInfo;

struct DskRetireSummary {
  static constexpr int32_t kFloorWithoutHero = 12;

  // Filled from the hero; without one the record stays empty (not valid, on the last floor).
  explicit DskRetireSummary(DskCharacterInstanceBase* hero);

  // The summary screen's record of this run: a retired run counts as lost.
  DskRunFinishInfo ToFinishInfo() const;

  // A single-player hero or a companion: nobody else sees the summary.
  bool offline = false;
  Vyr::StrongRef<DskCharacterInstanceBase> hero;
  bool valid = false;
  int32_t floor = kFloorWithoutHero;
  int32_t tormentPoints = 0;
  int32_t xp = 0;
  // Battle time plus location time, in seconds.
  float totals = 0;
  std::vector<DskRunScoreSummary::Entry> scoreEntries;
  int32_t totalScore = 0;
};
