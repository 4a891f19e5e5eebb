/*
 * Ends a run by retirement and builds the score breakdown of a run. DskRunScoreSummary walks the
 * hero's event log and groups its score events; the endless bonus takes its total from there, and
 * FromHero merges its entries further into one row per kind. The retire events must be pushed
 * before the summary is built if the bonus is to show in it, as the summary reads only what the
 * log holds.
 */
#include "game/rules/run/retire_helpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/score_run_event.h"

namespace {
constexpr uint32_t kEndlessBonusScore = 301;
}

DskRunScoreSummary::DskRunScoreSummary(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  // Summed in 64 bits, so many large events cannot overflow before the clamp at the end.
  int64_t sum = 0;
  for (const auto& event : hero->GetEventLog()) {
    auto* score = Vyr::Cast<DskScoreRunEvent>(event.Get());
    if (!score) continue;
    sum += score->points;
    // Kind and points must both match: kind 100 scored as 20, 20 and 25 gives the entries (100,
    // 20, 2) and (100, 25, 1) and a total of 65.
    auto it = std::find_if(entries.begin(), entries.end(), [score](const Entry& entry) {
      return entry.scoreType == score->scoreType && entry.points == score->points;
    });
    if (it == entries.end()) entries.push_back({score->scoreType, score->points, 1});
    else ++it->count;
  }
  total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void DskRetireHelpers::PushRetireScoreEvents(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  if (hero->gameVariant == GAME_VARIANT_ENDLESS) {
    // Taken once before the loop, so the bonuses do not feed each other. With a total of 410 on
    // floor 13, each bonus is floor(102.5) = 102 and there are 12 / 12 + 1 = 2 of them; floor 12
    // still gives one.
    int32_t total = DskRunScoreSummary(hero).total;
    auto points = static_cast<int32_t>(std::floor(static_cast<float>(total) * 0.25f));
    int32_t blocks = (hero->GetCharParam(CP_FLOOR) - 1) / 12 + 1;
    for (int32_t i = 0; i < blocks; ++i) {
      Vyr::StrongRef<DskScoreRunEvent> bonus(new DskScoreRunEvent(kEndlessBonusScore));
      // The score table lists this kind with 0 points, so the computed value is set on the event
      // itself.
      bonus->points = points;
      hero->PushRunEvent(bonus.Get());
    }
  }
  Vyr::StrongRef<DskRunEvent> close(new DskCloseRunEvent(DskCloseRunEvent::RETIRE));
  hero->PushRunEvent(close.Get());
  if (hero->battleTime + hero->locationTime > 0) hero->SaveFinishedRun();
  else DskLoaderSaver::DeleteCharacter(hero->GetSaveId());
}

void DskRetireHelpers::RetireCharacter(DskCharacterInstanceBase* hero) { GetDskGameEdges().RetiredRunSummary(hero); }

DskRetireSummary::DskRetireSummary(DskCharacterInstanceBase* hero)
    : DskRetireSummary(FromHero(hero,
                                Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero),
                                true)) {
  // Runs after FromHero's record has been taken over, so it replaces that record's floor of 0.
  if (!hero) floor = kFloorWithoutHero;
}

DskRetireSummary DskRetireSummary::FromHero(DskCharacterInstanceBase* hero, bool singlePlayer, bool defeated) {
  DskRetireSummary info;
  info.singlePlayer = singlePlayer ? 1 : 0;
  info.defeated = defeated ? 1 : 0;
  if (!hero) return info;
  info.character = hero;
  // Negative values are raised to 0 before the cast, as -1 would turn into 4294967295.
  info.floor = static_cast<uint32_t>(std::max(hero->GetCharParam(CP_FLOOR), 0));
  info.tormentPoints = static_cast<uint32_t>(std::max(hero->SumTormentPoints(), 0));
  info.score = static_cast<uint32_t>(std::max(hero->GetCharParam(CP_XP), 0));
  info.time = hero->battleTime + hero->locationTime;
  // The summary keeps events of one kind with different points apart; the screen shows one row per kind.
  std::map<uint32_t, DskRunScoreEntry> kinds;
  int64_t total = 0;
  for (const DskRunScoreSummary::Entry& part : DskRunScoreSummary(hero).entries) {
    DskRunScoreEntry& entry = kinds[part.scoreType];
    const int64_t points = static_cast<int64_t>(part.points) * part.count;
    entry.kind = part.scoreType;
    // The row is held within the unsigned range at each step, while the total adds the signed
    // points and is clamped once; with negative scores the total can be lower than the rows' sum.
    entry.points = static_cast<uint32_t>(std::clamp<int64_t>(entry.points + points, 0, UINT32_MAX));
    entry.count += static_cast<uint32_t>(part.count);
    total += points;
  }
  for (const auto& [kind, entry] : kinds) info.scoreEntries.push_back(entry);
  info.totalScore = static_cast<uint32_t>(std::clamp<int64_t>(total, 0, UINT32_MAX));
  return info;
}
