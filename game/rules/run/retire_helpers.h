#pragma once
// Ending a run before it is won or lost, and the score breakdown the run summary shows.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"

class DskCharacterInstanceBase;

// The score events of a hero's log grouped by score kind and points, in order of first sight.
struct DskRunScoreSummary {
  struct Entry {
    uint32_t scoreType = 0;
    int32_t points = 0;
    int32_t count = 0;
  };
  explicit DskRunScoreSummary(DskCharacterInstanceBase* hero);
  std::vector<Entry> entries;
  int32_t total = 0;
};

// One score kind of a run: the points of its score events summed and their number.
struct DskRunScoreEntry {
  uint32_t kind = 0;
  uint32_t points = 0;
  uint32_t count = 0;
};

// What the summary shows and uploads of a finished run, won, lost or retired.
struct DskRetireSummary {
  // A retired run's record without a hero stands on the last floor.
  static constexpr uint32_t kFloorWithoutHero = 12;

  DskRetireSummary() = default;
  // The record of a retiring hero: lost, and seen only by its player when the hero is a single-player
  // one or a companion. Without a hero it stays empty (not valid).
  explicit DskRetireSummary(DskCharacterInstanceBase* hero);

  // A single-player hero or a companion: nobody else sees the summary.
  uint8_t singlePlayer = 0;
  Vyr::StrongRef<DskCharacterInstanceBase> character;
  // 0 victory, 1 defeat (a retired hero counts as defeated).
  uint8_t defeated = 0;
  uint32_t floor = 0;
  uint32_t tormentPoints = 0;
  uint32_t score = 0;
  // Seconds of battle and location time.
  float time = 0;
  // One entry per score kind, kinds ascending.
  std::vector<DskRunScoreEntry> scoreEntries;
  uint32_t totalScore = 0;

  // The record of the hero's run: its "Floor", torment points, "XP", both play times and its score
  // events grouped by kind. A null hero gives an empty record.
  static DskRetireSummary FromHero(DskCharacterInstanceBase* hero, bool singlePlayer, bool defeated);

  // Whether the record was filled from a hero.
  bool Valid() const { return character.Get() != nullptr; }
};

namespace DskRetireHelpers {
// Closes the run: an endless hero first gets a bonus of a quarter of its score per started block of
// twelve floors; then the retire close-run event; then the dead save, or the removal of the save of
// a hero that never played.
void PushRetireScoreEvents(DskCharacterInstanceBase* hero);
// Takes the player from the current screen to the run summary of the retired hero (a defeat), which
// the screens show (DskRunSummaryGUI::OpenForRetired).
void RetireCharacter(DskCharacterInstanceBase* hero);
}  // namespace DskRetireHelpers
