/*
 * Totals the score events of a hero's run log and writes the events that end a retired run.
 * PushRetireScoreEvents takes the total before it adds any bonus, pushes the close event after the
 * bonuses, and only then saves the finished run or deletes its save.
 */
#include "game/run/retire_helpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/run/character_companion.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/run/game_edges.h"
#include "game/run/loader_saver.h"
#include "game/run/run_events.h"

namespace {
constexpr uint32_t kEndlessBonusScore = 301;
}

DskRunScoreSummary::DskRunScoreSummary(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  int64_t sum = 0;
  for (const auto& event : hero->GetEventLog()) {
    auto* score = Vyr::Cast<DskScoreRunEvent>(event.Get());
    if (!score) continue;
    sum += score->points;
    auto it = std::find_if(entries.begin(), entries.end(), [score](const Entry& entry) {
      return entry.scoreType == score->scoreType && entry.points == score->points;
    });
    if (it == entries.end()) entries.push_back({score->scoreType, score->points, 1});
    else ++it->count;
  }
  // The sum runs in 64 bits and is clamped, so a huge log saturates the total instead of wrapping
  // it.
  total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void DskRetireHelpers::PushRetireScoreEvents(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    int32_t total = DskRunScoreSummary(hero).total;
    auto points = static_cast<int32_t>(std::floor(static_cast<float>(total) * 0.25f));
    // Integer division starts a new block at floors 13, 25 and so on: with a total of 1000 at
    // floor 25, (25 - 1) / 12 + 1 gives 3 blocks of 250 points each.
    int32_t blocks = (hero->GetCharParam(CP_FLOOR) - 1) / 12 + 1;
    for (int32_t i = 0; i < blocks; ++i) {
      Vyr::StrongRef<DskScoreRunEvent> bonus(new DskScoreRunEvent(kEndlessBonusScore));
      bonus->points = points;
      hero->PushRunEvent(bonus.Get());
    }
  }
  Vyr::StrongRef<DskRunEvent> close(new DskCloseRunEvent(DskCloseRunEvent::RETIRE));
  hero->PushRunEvent(close.Get());
  if (hero->battleTime + hero->locationTime > 0) hero->SaveFinishedRun();
  else DskLoaderSaver::DeleteCharacter(hero->GetSaveId());
}

void DskRetireHelpers::RetireCharacter(DskCharacterInstanceBase* hero) { DskGameEdges::RetiredRunSummary()(hero); }
