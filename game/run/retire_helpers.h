#pragma once
// Ending a run before it is won or lost, and the score breakdown the run summary shows.
#include <cstdint>
#include <vector>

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

namespace DskRetireHelpers {
// Closes the run: an endless hero first gets a bonus of a quarter of its score per started block of
// twelve floors; then the retire close-run event; then the dead save, or the removal of the save of
// a hero that never played.
void PushRetireScoreEvents(DskCharacterInstanceBase* hero);
// Takes the player from the current screen to the run summary of the retired hero (a defeat), which
// the screens show (DskRunSummaryGUI::OpenForRetired).
void RetireCharacter(DskCharacterInstanceBase* hero);
}  // namespace DskRetireHelpers
