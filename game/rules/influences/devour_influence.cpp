/*
 * Keeps the intents of devourers in line with whether they have prey. BeginExecute records the
 * phase in lastPhase_ and refreshes; a finished hit on a monster and a monster's death trigger
 * further refreshes, as either can change what there is to devour. RefreshDevourState compares
 * prey and intent for each devourer and, on a mismatch, queues a controller that chooses a new
 * intent instead of setting the intent directly. CurrentIntent therefore has to look into that
 * queue as well.
 */
#include "game/rules/influences/devour_influence.h"

#include <algorithm>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMonsterClassName = "Monster class name";
}  // namespace

VYR_CLASS(DskDevourInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskDevourInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kMonsterClassName));
}

std::vector<DskMonsterObj*> DskDevourInfluence::FindDevourers(DskDungeon* arena) {
  const std::string name = GetParamString(kMonsterClassName, "devourer");
  std::vector<DskMonsterObj*> devourers = LivingMonsters(arena);
  // Monsters without a class are dropped first, so the name comparison never reads through null.
  std::erase_if(devourers, [&](DskMonsterObj* monster) {
    return !monster->GetMonsterClass() || monster->GetMonsterClass()->GetName() != name;
  });
  return devourers;
}

bool DskDevourInfluence::ShouldBeRemoved(DskDungeon* arena) { return FindDevourers(arena).empty(); }

int DskDevourInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerFinished::kKind) {
    auto* finished = static_cast<DskEventObjControllerFinished*>(event);
    // Only the end of a monster's hit matters here, not other controllers. The event may carry no
    // arena, in which case the current one is used.
    if (finished->param == DskDungeonObjController::kMonsterSide && Vyr::Cast<DskMonsterObj>(finished->figure) &&
        finished->controller && finished->controller->GetTypeId() == DskMonsterObjController::TYPE_HIT)
      RefreshDevourState(finished->arena ? finished->arena : DskDungeon::GetCurrentArena());
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskDevourInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  RefreshDevourState(ArenaOf(execution.controller));
}

void DskDevourInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Receiving machines need the same phase in lastPhase_, or their later refreshes would return
  // early.
  BeginExecute(execution);
}

void DskDevourInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj*, DskCardContextCache*) {
  RefreshDevourState(arena);
}

DskMonsterActionDevour* DskDevourInfluence::FindDevourAction(DskMonsterObj* monster) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return nullptr;
  for (DskMonsterIntentBase* intent : cls->Intents().Members())
    if (auto* devour = Vyr::Cast<DskMonsterActionDevour>(static_cast<Vyr::Object*>(intent))) return devour;
  return nullptr;
}

DskMonsterActionBase* DskDevourInfluence::CurrentIntent(DskMonsterObj* monster) {
  // The last queued choice wins because it takes effect after the earlier ones. Reading only
  // GetIntent would return the old intent while a switch is still waiting, and a second refresh
  // would queue the same switch again. A queued choice with a negative index yields null.
  DskMonsterChooseIntentController* lastChoice = nullptr;
  for (auto& queued : monster->queuedControllers)
    if (auto* choice = Vyr::Cast<DskMonsterChooseIntentController>(queued.Get())) lastChoice = choice;
  if (!lastChoice) return monster->GetIntent();
  DskMonsterClass* cls = monster->GetMonsterClass();
  return cls && lastChoice->intentIndex >= 0
             ? Vyr::Cast<DskMonsterActionBase>(static_cast<Vyr::Object*>(cls->FindAction(lastChoice->intentIndex)))
             : nullptr;
}

void DskDevourInfluence::RefreshDevourState(DskDungeon* arena) {
  if (lastPhase_ != PHASE_TURN_START || !arena) return;
  for (DskMonsterObj* devourer : FindDevourers(arena)) {
    // Keeps the devourer alive through the calls in this pass.
    Vyr::StrongRef<DskMonsterObj> held(devourer);
    if (devourer->GetParallelController(DskMonsterObjController::TYPE_STUN)) continue;
    DskMonsterActionDevour* devour = FindDevourAction(devourer);
    if (!devour) {
      Vyr::Log(Vyr::LOG_WARNING, "DskDevourInfluence::RefreshDevourState -> Cannot find devour action");
      continue;
    }
    DskMonsterActionBase* intent = CurrentIntent(devourer);
    if (!intent) continue;
    const bool hasPrey = devour->GetMonsterAction(arena, devourer) != nullptr;
    const bool devouring = intent == devour;
    // Prey and devouring, or neither, means the intent already fits. What remains is prey without
    // the devour intent, or the devour intent without prey.
    if (hasPrey == devouring) continue;
    NotifyUsed();
    // Every machine that gets this far reports the use, but only the executing one queues the new
    // intent.
    if (!IsExecutedLocally()) continue;
    Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
    if (hasPrey) {
      choose->intentIndex = devour->GetId();
      choose->checkUsability = false;
      // Stores the intent being given up; the branch below later asks GetMonsterAction for the one
      // to show once the prey is gone.
      devourer->SetPreferredIntent(static_cast<uint32_t>(intent->GetId()));
    } else {
      DskMonsterActionBase* next = devourer->GetMonsterAction(arena);
      choose->intentIndex = next ? next->GetId() : -1;
      choose->checkUsability = true;
    }
    // Starts when the controllers already queued have ended, so a running hit is not cut short.
    choose->startTime = devourer->GetControllersEndTime();
    devourer->PushController(choose.Get());
  }
}
