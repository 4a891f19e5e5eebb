/*
 * Chooses the monsters' intents for a round and times how they are shown. StartIntentReveal runs
 * the tries through CreateMonsterIntentMapIteratively, which sets intents on the real monsters,
 * measures the damage predicted for the heroes, and undoes each try before the next. What survives
 * is the returned map and the sequence counters of the winning try, from which StartIntentReveal
 * queues one controller per monster with staggered start times. While the state runs, ProcessEvent
 * only raises a flag and Update turns it into a sound. On exit, monsters still lacking an intent
 * are marked for a resync.
 */
#include "game/rules/battle/monster_prepare_battle_state_base.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/storage/log.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
// The monsters in the order they choose: by board x, monsters on one x keeping the map's order.
std::vector<Vyr::StrongRef<DskMonsterObj>> ChoosingOrder(DskDungeon* arena) {
  std::vector<DskMonsterObj*> found;
  DskMonsterObj::CollectOn(*arena, found);
  // The sort has to be stable: the order decides which monster chooses first, so monsters on the
  // same x must not swap between runs.
  std::stable_sort(found.begin(), found.end(), [](DskMonsterObj* a, DskMonsterObj* b) { return a->x < b->x; });
  return {found.begin(), found.end()};
}

// Writes saved counters back by index; an empty list changes nothing. Monsters that are not
// authoritative here keep the counters they have.
void RestoreMemory(DskMonsterObj* monster, const std::vector<int16_t>& memory) {
  if (!monster->authoritative) return;
  for (size_t i = 0; i < memory.size(); ++i) monster->SetSequenceCounter(static_cast<int32_t>(i), memory[i]);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterPrepareBattleStateBase, "DskMonsterPrepareBattleStateBase", nullptr, nullptr, nullptr,
                    nullptr, VYR_BASE(DskMonsterPrepareBattleStateBase, DskBattleState))

int32_t DskMonsterPrepareBattleStateBase::TriesForRound(int32_t round) {
  if (round == 1) return 6;
  if (round == 2) return 2;
  return 1;
}

DskMonsterPrepareBattleStateBase::IntentMap DskMonsterPrepareBattleStateBase::CreateMonsterIntentMapIteratively(
    DskDungeon* arena) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskMonsterPrepareBattleStateBase::CreateMonsterIntentMapIteratively");
  IntentMap best, scratch;
  if (!arena) return best;
  int32_t bestTotal = INT32_MAX;
  const std::vector<Vyr::StrongRef<DskMonsterObj>> monsters = ChoosingOrder(arena);
  std::vector<std::vector<int16_t>> initial, bestMemory;
  // The saved counters share their index with the monsters list, so neither may be reordered or
  // filtered on its own.
  for (const auto& monster : monsters) {
    initial.push_back(monster->GetSequenceCounters());
    bestMemory.emplace_back(initial.back().size(), int16_t{0});
  }

  const int32_t tries = TriesForRound(arena->GetRound());
  for (int32_t attempt = 0; attempt < tries; ++attempt) {
    scratch.clear();
    // The choice is set on the monster before the next one chooses, so later monsters pick with
    // the earlier intents already in place.
    for (const auto& monster : monsters) {
      if (!monster) {
        Vyr::Log(Vyr::LOG_ERROR,
                 "DskMonsterPrepareBattleStateBase::CreateMonsterIntentMapIteratively -> invalid monster object");
        continue;
      }
      DskMonsterActionBase* choice = monster->GetMonsterAction(arena);
      monster->SetIntent(choice, arena, false);
      // The intent is read back from the monster rather than taken from the choice, so a monster
      // that ends up without one gets no entry in the map.
      if (DskMonsterActionBase* intent = monster->GetIntent())
        scratch.emplace(intent->GetClass()->GetName(), IntentEntry{monster, Vyr::StrongRef<DskMonsterActionBase>(intent)});
    }
    // Summed in 64 bits so that many large amounts cannot overflow, then clamped for the
    // comparison. Two heroes with predicted amounts 5, 3 and 4 give a total of 12.
    int64_t total = 0;
    for (DskCharacterObj* hero : arena->GetCharacters()) {
      const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena, hero);
      for (int32_t amount : predicted.amounts) total += amount;
    }
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    Vyr::Log(Vyr::LOG_INFO, "Iteration %d -> Damage: %d", attempt, clamped);
    // The comparison is strict, so on a tie the earlier try stays. Totals of 12, 9 and 9 keep the
    // second try.
    if (clamped < bestTotal) {
      bestTotal = clamped;
      best = scratch;
      // The counters must be copied before the restore below, so that they belong to the same try
      // as the choices in best.
      for (size_t i = 0; i < monsters.size(); ++i) bestMemory[i] = monsters[i]->GetSequenceCounters();
    }
    // Puts the counters back and clears the intents, so that each try starts from the same state
    // and the last one leaves no intent behind.
    for (size_t i = 0; i < monsters.size(); ++i) RestoreMemory(monsters[i].Get(), initial[i]);
    for (const auto& monster : monsters) monster->SetIntent(nullptr);
  }
  // The monsters now carry the initial counters again; the winning try's are written so that their
  // memory agrees with the returned choices.
  for (size_t i = 0; i < monsters.size(); ++i) RestoreMemory(monsters[i].Get(), bestMemory[i]);
  Vyr::Log(Vyr::LOG_INFO, "Best: %d", bestTotal);
  return best;
}

float DskMonsterPrepareBattleStateBase::StartIntentReveal(DskDungeon* arena) {
  if (!arena) return kRevealStep;
  const IntentMap intents = CreateMonsterIntentMapIteratively(arena);
  float delay = 0.0f;
  const std::string* previous = nullptr;
  for (const auto& [key, entry] : intents) {
    // The delay grows when the class name changes, which works because the map keeps equal keys
    // together. Two entries of one class and one of another get delays 0, 0 and 0.5, and the
    // function returns 1.0; an empty map gives 0.5.
    if (!previous || *previous != key) {
      if (previous) delay += kRevealStep;
      previous = &key;
    }
    // Skipped only after the delay was advanced, so a class whose monsters are controlled
    // elsewhere still takes its half second and the later ones keep their times.
    if (!entry.monster->authoritative) continue;
    Vyr::StrongRef<DskMonsterChooseIntentController> reveal(new DskMonsterChooseIntentController());
    reveal->intentIndex = entry.intent->GetId();
    // The start is an absolute time on the arena's battle clock, which lets all the controllers be
    // queued at once and still begin apart.
    reveal->startTime = arena->battleClock + DskBattleTiming::ToMs(delay);
    entry.monster->PushController(reveal.Get());
  }
  return delay + kRevealStep;
}

float DskMonsterPrepareBattleStateBase::SparkPitch(int32_t sparkCount) {
  // Spark 0 plays at 0.6, spark 3 at 0.9, and from spark 6 on the pitch stays at 1.2.
  return std::min(0.6f + 0.1f * static_cast<float>(sparkCount), 1.2f);
}

void DskMonsterPrepareBattleStateBase::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  // The flag holds no count: several intents appearing between two updates give a single spark and
  // raise the pitch by one step.
  if (!sparkPending) return;
  if (DskDungeon* arena = controller->GetArena()) {
    const DskDungeonSpace& space = arena->GetSpace();
    arena->PlayDungSoundByName(kSparkSound, space.GetCentreX(), space.GetCentreY(), 0.6f, SparkPitch(sparkCount),
                               0.0f, 1);
  }
  ++sparkCount;
  sparkPending = false;
}

void DskMonsterPrepareBattleStateBase::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase*) {
  // Event kinds are told apart by the address of their kKind object, not by its contents.
  if (event->kind == &DskIntentAppearedEvent::kKind) sparkPending = true;
}

void DskMonsterPrepareBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* monster : monsters) {
    if (monster->GetIntent()) continue;
    monster->resyncRequested = true;
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterPrepareBattleStateBase::OnExitState -> missing monster intent, sync requested");
  }
}
