/*
 * Plays the opening of a battle as numbered steps from 0 to kLastStep. A subclass calls
 * AdvanceSteps from its update; EnterAppearStep performs a step and in most cases sets stepTimer,
 * and once that is spent the next step begins. Step 1 also waits until waitingForSchedule is
 * cleared, which a subclass can do in OnMonsterScheduleReady. Monsters get start times on the
 * arena's battle clock, so the step timer decides when the next step begins, not when a figure
 * shows up. After the last step, OnAppearFinished lets the subclass choose what follows.
 */
#include "game/rules/battle/appear_battle_state_base.h"

#include <algorithm>

#include "engine/audio/sound_manager.h"
#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/battle/cinematic_features.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_feature_on_battle_start.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
constexpr const char* kPaperSound = "sound_emw\\level_paper_open.ogg";
constexpr float kFirstStepTime = 1.0f;
constexpr float kScreenStepTime = 0.1f;
constexpr float kRefreshStepTime = 0.5f;
constexpr float kScheduleTarget = 5.0f;
constexpr float kMaxMonsterInterval = 0.34f;

uint32_t ClockPlus(DskDungeon* arena, double seconds) { return arena->battleClock + DskBattleTiming::ToMs(seconds); }
}  // namespace

VYR_CLASS(DskAppearBattleStateBase, DskBattleState)

void DskAppearBattleStateBase::OnEnterState(DskBattleControllerBase* controller) {
  controller->battleTime = 0;
  // Mode 1 is the one in which the controller's Update adds to battleTime.
  controller->battleTimeMode = 1;
  EnterAppearStep(0, controller);
}

void DskAppearBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  DskEventBattleStarted started(controller->GetLocalCharacter());
  DskGameEvents::Post(&started);
  DskAchievementEvents::BattleStarted achievement(DskBattleHelpers::RunHeroOf(controller->GetLocalCharacter()));
  DskGameEvents::Post(&achievement);
}

float DskAppearBattleStateBase::MonsterAppearInterval(int32_t count, float duration) {
  const float n = static_cast<float>(count);
  // Solves (n - 1) * s + duration = kScheduleTarget for s, so that the last appearance ends 5
  // seconds after the first begins. With 21 monsters of 1 second each, s = 1 - (21 - 5) / 20 =
  // 0.2, and 20 * 0.2 + 1 = 5. The max keeps a single monster from dividing by zero.
  float s = duration - (n * duration - kScheduleTarget) / std::max(n - 1.0f, 1.0f);
  if (s < 0) s = 0;
  // The cap matters for small groups: three monsters of 1 second give s = 2, cut to 0.34, and the
  // whole ends well before the target.
  return std::min(s, kMaxMonsterInterval);
}

std::vector<DskMonsterObj*> DskAppearBattleStateBase::CollectGridMonsters(DskDungeon* arena) {
  std::vector<DskMonsterObj*> monsters;
  if (!arena) return monsters;
  for (int cx = 0; cx + 1 < arena->GetGridWidth(); ++cx)
    for (int cy = 0; cy + 1 < arena->GetGridHeight(); ++cy)
      for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
        if (auto* monster = Vyr::Cast<DskMonsterObj>(object)) monsters.push_back(monster);
  return monsters;
}

float DskAppearBattleStateBase::ScheduleMonstersAppear(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  const float duration = static_cast<float>(DskMonsterAppearController().GetDuration()) / 1000.0f;
  std::vector<DskMonsterObj*> monsters;
  if (arena)
    for (const auto& [id, ref] : arena->MonsterMap())
      if (auto* monster = ref.GetAs<DskMonsterObj>(); monster && monster->authoritative) monsters.push_back(monster);
  const auto n = static_cast<int32_t>(monsters.size());
  float s = MonsterAppearInterval(n, duration);
  // A filming session may space the appearances evenly instead.
  DskCinematicFeatures::OverrideAppearInterval(s);
  if (arena) {
    const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
    const auto distance = [cx, cy](DskMonsterObj* m) { return (m->x - cx) * (m->x - cx) + (m->y - cy) * (m->y - cy); };
    // Squared distances sort like real ones; the stable sort keeps the map's order among equally
    // distant monsters.
    std::stable_sort(monsters.begin(), monsters.end(),
                     [&](DskMonsterObj* a, DskMonsterObj* b) { return distance(a) < distance(b); });
    for (int32_t k = 0; k < n; ++k) {
      Vyr::StrongRef<DskMonsterAppearController> appear(new DskMonsterAppearController());
      appear->startTime = ClockPlus(arena, static_cast<double>(k) * s);
      monsters[static_cast<size_t>(k)]->PushController(appear.Get());
    }
  }
  // Ends the step half a second before the last monster is done, so the next step overlaps it:
  // three monsters of 1 second, 0.34 apart, give 0.68 + 1 - 0.5 = 1.18.
  return static_cast<float>(n - 1) * s + duration - 0.5f;
}

void DskAppearBattleStateBase::EnterAppearStep(int32_t step, DskBattleControllerBase* controller) {
  appearStep = step;
  DskDungeon* arena = controller->GetArena();
  switch (step) {
    case 0:
      if (Vyr::SoundManager* sounds = Vyr::SoundManager::Instance())
        sounds->PlaySound(kPaperSound, 1.0f, 0.0f, 1.0f, 0, 0.0f, false, Vyr::SP_MEDIUM);
      if (arena && controller->GetScreen()) arena->SetupUnfoldEffect();
      stepTimer = kFirstStepTime;
      break;
    case 1:
      // Where the controller is not the server, nothing is scheduled here and the step lasts until
      // waitingForSchedule is cleared elsewhere.
      if (controller->IsServer()) {
        stepTimer = ScheduleMonstersAppear(controller);
        OnMonsterScheduleReady(controller);
      }
      break;
    case 2:
      stepTimer = StartHeroesAppear(controller);
      break;
    case 3:
      if (IDskBattleScreen* screen = controller->GetBattleScreen()) screen->Reveal();
      stepTimer = kScreenStepTime;
      break;
    case 5:
      for (DskMonsterObj* monster : CollectGridMonsters(arena)) {
        const bool freezeMark = !monster->CanBeFrozen(arena), stunMark = !monster->CanBeStunned(arena);
        DskMonsterIntentIcon& icon = monster->statusBar;
        if (icon.freezeMark != freezeMark || icon.stunMark != stunMark) {
          icon.freezeMark = freezeMark;
          icon.stunMark = stunMark;
          icon.RefreshMarks();
          monster->RefreshIntentIcon();
        }
        // Starts from the present value, read before the target and the progress are overwritten.
        icon.appearFrom = icon.GetAppearValue();
        icon.appearTo = 1.0f;
        icon.appearProgress = 0.0f;
      }
      stepTimer = kRefreshStepTime;
      break;
    case 6:
      for (DskMonsterObj* monster : CollectGridMonsters(arena)) {
        Vyr::StrongRef<DskMonsterObj> held(monster);
        DskMonsterClass* cls = monster->GetMonsterClass();
        if (!cls) continue;
        // Copied into strong references, so the loop walks its own list even if Execute changes
        // the class's.
        std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                                    cls->Features().Members().end());
        for (auto& feature : features)
          if (auto* onStart = Vyr::Cast<DskMonsterFeatureOnBattleStart>(feature.Get())) onStart->Execute(arena, monster);
      }
      break;
    // Step 4 does nothing and leaves the spent timer as it is, so it lasts until the next
    // AdvanceSteps call.
    default:
      break;
  }
}

void DskAppearBattleStateBase::PrepareScreen(DskBattleControllerBase* controller) {
  if (!screenPrepared)
    if (IDskBattleScreen* screen = controller->GetBattleScreen())
      screen->Init(DskBattleHelpers::RunHeroOf(controller->GetLocalCharacter()));
  screenPrepared = true;
}

void DskAppearBattleStateBase::AdvanceSteps(float step, DskBattleControllerBase* controller) {
  stepTimer -= step;
  // At most one step is entered per call, however large the time step.
  if ((appearStep == 1 && waitingForSchedule) || stepTimer > 0) return;
  if (appearStep == kLastStep) {
    // Set before the hand-over, because OnAppearFinished may replace this state.
    finished = true;
    OnAppearFinished(controller);
  } else {
    EnterAppearStep(appearStep + 1, controller);
  }
}
