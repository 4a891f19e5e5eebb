/*
 * Records how a run ended and, when it happens live and not in a replay, books the result for a
 * hero played at this computer. The run's experience flows into the game's class record, which is
 * then marked for saving; the new totals go to the leaderboards and the run's times to analytics.
 * Leaderboards and analytics may be absent without holding back the record.
 */
#include "game/rules/run/close_run_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskCloseRunEvent, "DskCloseRunEvent", nullptr, &Vyr::UnnamedFactoryOf<DskCloseRunEvent>, nullptr, nullptr,
                    VYR_BASE(DskCloseRunEvent, DskRunEvent))

std::string DskCloseRunEvent::ToString(DskCharacterInstanceBase*) {
  static const char* const kOutcomes[] = {"Win", "Death", "Retire"};
  // The outcome is a plain byte that may come from a save, so values above 2 are kept away from
  // the table.
  return std::string("RUN_CLOSE (") + (outcome <= RETIRE ? kOutcomes[outcome] : "Unknown") + ")";
}

bool DskCloseRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && Byte(s, outcome);
}

void DskCloseRunEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  // A replay must not count the run a second time.
  if (replay || !hero) return;
  bool single = Vyr::Cast<DskCharacterInstanceSingle>(hero) != nullptr;
  bool local = Vyr::Cast<DskCharacterInstanceMultiLocal>(hero) != nullptr;
  if (!single && !local) return;
  IDskGame* game = DskGameEdges::Game();
  if (!game) {
    return Vyr::Fail<void>("DskCloseRunEvent::ExecuteLogic -> No game object");
  }
  DskCharacterClass* cls = hero->GetCharacterClass();
  DskClassUnlockRecord& progress = game->GetClassProgress(cls ? cls->GetName() : std::string());
  uint32_t score = static_cast<uint32_t>(hero->GetCharParam(CP_XP));
  if (single) progress.companionScore += score;
  // Both modes add to experience, only single player to companionScore. With 500 stored and a
  // score of 120, the leaderboards get the total 620, not 120.
  progress.experience += score;
  if (outcome == WIN) progress.winCount += 1;
  game->SetPendingSave(true);
  if (IDskRunLeaderboards* boards = game->GetRunLeaderboards())
    boards->UploadRunTotals(hero, int32_t(progress.experience), int32_t(progress.winCount));
  IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get();
  if (!analytics) return;
  analytics->RunEnd(hero, outcome);
  // Lobby time is kept out of play time: battle 600, location 300 and lobby 100 report 900, 100
  // and 1000.
  float playTime = hero->battleTime + hero->locationTime;
  analytics->Time("runData:runtime:playtime", playTime);
  analytics->Time("runData:runtime:waittime", hero->lobbyTime);
  analytics->Time("runData:runtime:totaltime", playTime + hero->lobbyTime);
}
