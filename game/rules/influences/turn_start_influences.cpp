/*
 * Runs four influences around the turn-start phase: shifting monsters between rings, switching
 * monsters to and from their devour action, healing heroes after HP loss, and a single flat heal.
 * BeginExecute receives the phase and starts the work, and hits, heals and intent changes are
 * queued on figures instead of being applied on the spot. Where DecodeExecution is defined here,
 * it replays the work for an execution read from a stream; only the percentage heal puts data of
 * its own there, so its encode and decode must stay in step. The devour influence also reacts
 * between executions, to finished hits and kills, using the phase it last saw. The percentage heal
 * is armed earlier by an HP event and spends that flag at turn start.
 */
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/turn_start_influences.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_freeze_stun_controllers.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskInfluenceSupport;

namespace {
// These strings serve both to declare a parameter and to read it back, so the declaration and the
// GetParam calls must share the same constant.
constexpr const char* kPush = "Push";
constexpr const char* kPull = "Pull";
constexpr const char* kStun = "Stun";
constexpr const char* kDamage = "Damage";
constexpr const char* kMonsterClassName = "Monster class name";
constexpr const char* kHealPercent = "Heal amount (Max HP %)";
constexpr const char* kHealSelf = "Heal self";
constexpr const char* kHealOthers = "Heal others";
constexpr const char* kHealLeastHp = "Heal least hp";
// A flat number of hit points, unlike kHealPercent, which is a share of maximum HP.
constexpr const char* kHealAmount = "Heal amount";
}  // namespace

VYR_CLASS(DskMoveMonsterInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskDevourInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)
VYR_CLASS(DskHealInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskRedCapInfluence, DskInfluenceInstanceBase)

// ---- DskMoveMonsterInfluence ----

void DskMoveMonsterInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPush));
  DeclareParam(influenceClass, new ParamObjectBool(kPull));
  DeclareParam(influenceClass, new ParamObjectBool(kStun));
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
}

bool DskMoveMonsterInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // The counter doubles as the number of monsters moved per use, so at zero there is nothing left
  // to do.
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskMoveMonsterInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  Move(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
}

void DskMoveMonsterInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) Move(ArenaOf(execution.controller));
}

// Picks living monsters in the linked hero's sector, pushing from the near ring and pulling from
// the far one. With both flags set either ring qualifies; with neither, or without a hero, the
// list is empty.
std::vector<DskMonsterObj*> DskMoveMonsterInfluence::FindCandidates(DskDungeon* arena) {
  std::vector<DskMonsterObj*> candidates;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) return candidates;
  const bool push = GetParamBool(kPush, false), pull = GetParamBool(kPull, false);
  const int32_t sector = arena->GetSpace().GetSectorIndex(hero->x, hero->y);
  for (DskMonsterObj* monster : LivingMonsters(arena)) {
    if (arena->GetSpace().GetSectorIndex(monster->x, monster->y) != sector) continue;
    const DskDungeonSpace::Ring ring = arena->GetSpace().GetRing(monster->x, monster->y);
    if ((push && ring == DskDungeonSpace::RING_NEAR) || (pull && ring == DskDungeonSpace::RING_FAR))
      candidates.push_back(monster);
  }
  return candidates;
}

void DskMoveMonsterInfluence::Move(DskDungeon* arena) {
  // With no candidates the method leaves before any effect is triggered or a use is reported.
  std::vector<DskMonsterObj*> targets = FindCandidates(arena);
  if (targets.empty()) return;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // The counter caps the number of targets. With counter 2 and five candidates, the list is
  // shuffled and cut to two random ones; with counter 3 and two candidates, k is 2 and both are
  // kept without a shuffle.
  const size_t k = static_cast<size_t>(std::clamp<int64_t>(GetCounter(), 0, int64_t(targets.size())));
  if (targets.size() > k) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), targets.begin(), targets.end());
    targets.resize(k);
  }
  TriggerTargetEffects(arena, std::vector<EmwDungObj*>(targets.begin(), targets.end()));

  const uint16_t damage = HitAmount(GetParamInt(kDamage, 0));
  const bool stun = GetParamBool(kStun, false);
  for (DskMonsterObj* monster : targets) {
    if (!monster->authoritative) break;
    // The strong reference keeps the monster alive for the whole loop step, whatever the calls
    // below release.
    Vyr::StrongRef<DskMonsterObj> held(monster);
    // The ring is read before the move, because it decides the direction of travel.
    const bool inFarRing = arena->GetSpace().GetRing(monster->x, monster->y) == DskDungeonSpace::RING_FAR;
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(
        std::vector<int32_t>{arena->GetSpace().GetSectorIndex(monster->x, monster->y)}));
    // The destination lies in the other ring of the same sector: a far monster searches range 0,
    // any other searches range 1.
    query.AddFilter(std::make_shared<DskSpaceFilters::Range>(std::vector<uint8_t>{uint8_t(inFarRing ? 0 : 1)}));
    query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(monster->radius));
    // A monster without a class is tested by its radius alone.
    if (DskMonsterClass* cls = monster->GetMonsterClass())
      query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
          cls->colliderSize.x, cls->colliderSize.y, cls->colliderSize.z, cls->colliderCenterOffset));
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    // If no free spot is found the monster stays where it is, but the damage and stun below still
    // apply.
    if (std::optional<Vyr::Point2D<float>> destination = arena->GetSpace().FindRandomFreePosition(query))
      DskDungeonHelpers::MoveMonsterTo(arena, monster, kMoveSpeed, DskMonsterMoveController::STYLE_WALK, nullptr,
                                       *destination);

    if (damage > 0) {
      DskInfluenceSupport::QueueMonsterHit(monster, damage, 0, hero ? hero->id : GetLinkedCharacterId(), kSwooshKind,
                                           monster->GetControllersEndTime());
    }
    if (stun && monster->CanBeStunned(arena)) {
      Vyr::StrongRef<DskMonsterPushStunController> push(new DskMonsterPushStunController());
      // The end time is read again here, not reused from the hit, so the stun starts after
      // anything the hit has added to the monster's controllers.
      push->startTime = monster->GetControllersEndTime();
      monster->PushController(push.Get());
    }
  }
}

// ---- DskDevourInfluence ----

void DskDevourInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kMonsterClassName));
}

// Matches the class name exactly, falling back to "devourer" when the parameter is not set.
// Monsters without a class are dropped before their name is read.
std::vector<DskMonsterObj*> DskDevourInfluence::FindDevourers(DskDungeon* arena) {
  const std::string name = GetParamString(kMonsterClassName, "devourer");
  std::vector<DskMonsterObj*> devourers = LivingMonsters(arena);
  std::erase_if(devourers, [&](DskMonsterObj* monster) {
    return !monster->GetMonsterClass() || monster->GetMonsterClass()->GetName() != name;
  });
  return devourers;
}

// Neither the counter nor the base rule is consulted: the influence lasts as long as a living
// monster of the named class is on the board.
bool DskDevourInfluence::ShouldBeRemoved(DskDungeon* arena) { return FindDevourers(arena).empty(); }

int DskDevourInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerFinished::kKind) {
    auto* finished = static_cast<DskEventObjControllerFinished*>(event);
    // Only a finished hit on a monster matters here; other controllers ending do not cause a
    // refresh.
    if (finished->param == DskDungeonObjController::kMonsterSide && Vyr::Cast<DskMonsterObj>(finished->figure) &&
        finished->controller && finished->controller->GetTypeId() == DskMonsterObjController::TYPE_HIT)
      RefreshDevourState(finished->arena ? finished->arena : DskDungeon::GetCurrentArena());
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskDevourInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Recorded for every phase, not just turn start, so that a later phase switches off the
  // refreshes coming from events.
  lastPhase_ = execution.phase;
  RefreshDevourState(ArenaOf(execution.controller));
}

void DskDevourInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  // Nothing is read from the stream; the state is worked out again from the board.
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

// Returns the intent the monster will have once its queue has run. If choices of index 3 and then
// 5 are queued, 5 counts; a negative index means no intent. Looking only at GetIntent would miss a
// switch already queued and let RefreshDevourState queue it again.
DskMonsterActionBase* DskDevourInfluence::CurrentIntent(DskMonsterObj* monster) {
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
    Vyr::StrongRef<DskMonsterObj> held(devourer);
    // A stunned monster keeps its intent until a later refresh finds it without the stun
    // controller.
    if (devourer->GetParallelController(DskMonsterObjController::TYPE_STUN)) continue;
    DskMonsterActionDevour* devour = FindDevourAction(devourer);
    if (!devour) {
      Vyr::Log(Vyr::LOG_WARNING, "DskDevourInfluence::RefreshDevourState -> Cannot find devour action");
      continue;
    }
    DskMonsterActionBase* intent = CurrentIntent(devourer);
    if (!intent) continue;
    // The devour action returning a usable action for this monster is taken as the sign that there
    // is prey.
    const bool hasPrey = devour->GetMonsterAction(arena, devourer) != nullptr;
    const bool devouring = intent == devour;
    // Nothing to change when prey exists and devouring is already chosen, or when neither holds.
    // This makes repeated refreshes harmless.
    if (hasPrey == devouring) continue;
    // The use is reported even where the influence is not executed locally; only the intent change
    // is limited to local execution.
    NotifyUsed();
    if (!IsExecutedLocally()) continue;
    Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
    if (hasPrey) {
      choose->intentIndex = devour->GetId();
      choose->checkUsability = false;
      // The intent being displaced is passed on as the preferred one before the devour choice is
      // queued.
      devourer->SetPreferredIntent(static_cast<uint32_t>(intent->GetId()));
    } else {
      DskMonsterActionBase* next = devourer->GetMonsterAction(arena);
      // If no other action is available the index is -1, which CurrentIntent reads as no intent,
      // so later refreshes skip this monster while that choice is still queued.
      choose->intentIndex = next ? next->GetId() : -1;
      choose->checkUsability = true;
    }
    choose->startTime = devourer->GetControllersEndTime();
    devourer->PushController(choose.Get());
  }
}

// ---- DskHealInfluence ----

void DskHealInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealPercent));
  DeclareParam(influenceClass, new ParamObjectBool(kHealSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kHealOthers));
  DeclareParam(influenceClass, new ParamObjectBool(kHealLeastHp));
}

int DskHealInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    // Only a loss of HP by the linked hero's authoritative figure arms the heal. The flag stays
    // set until turn start, so several losses in between still give one heal.
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && changed->difference < 0 && hero &&
        hero->id == GetLinkedCharacterId() && hero->authoritative)
      triggered_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskHealInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if ((GetParamBool(kHealSelf, true) && IsExecutedLocally()) || GetParamBool(kHealOthers, false))
    SetActive(triggered_);
}

void DskHealInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Clears any earlier display time, so an execution that heals nobody does not wait for the
  // presentation.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  // Targets must be chosen while triggered_ is still set, since ChooseTargets yields none without
  // it. The list is left filled afterwards for EncodeExecution to write.
  ChooseTargets(arena);
  HealTargets(arena);
  if (triggered_) {
    presentationTimer_.Set(kPresentationTime);
    triggered_ = false;
  }
}

void DskHealInfluence::ChooseTargets(DskDungeon* arena) {
  targets_.clear();
  if (!triggered_ || !arena) return;
  const bool self = GetParamBool(kHealSelf, true), others = GetParamBool(kHealOthers, false);
  std::vector<DskCharacterObj*> candidates;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    DskCharacterDungeonComponent* piles = PilesOf(hero);
    // Dead heroes, those without the component and those at full health are never candidates, so
    // the least-HP choice cannot fall on someone with nothing to regain.
    if (hero->IsDead() || !piles || piles->hitPoints >= piles->maxHitPoints) continue;
    const bool linked = hero->id == GetLinkedCharacterId();
    if ((self && linked) || (others && !linked)) candidates.push_back(hero);
  }
  if (GetParamBool(kHealLeastHp, false) && !candidates.empty()) {
    // Shuffling first makes ties random: the strict comparison keeps the first lowest hero it
    // meets, so with HP 4, 7 and 4 either of the two at 4 can win.
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    DskCharacterObj* least = candidates.front();
    for (DskCharacterObj* hero : candidates)
      if (PilesOf(hero)->hitPoints < PilesOf(least)->hitPoints) least = hero;
    candidates = {least};
  }
  for (DskCharacterObj* hero : candidates) targets_.emplace_back(hero);
}

void DskHealInfluence::HealTargets(DskDungeon* arena) {
  // The share is of the linked hero's maximum HP: without that figure there is nothing to share.
  DskCharacterDungeonComponent* linked = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!linked) return;
  // Every target gets the same share, based on the linked hero's maximum and not its own. At 20
  // percent of 50 the share is 10; of 4 it rounds down to 0 and nobody is healed. The 64-bit
  // product avoids overflow.
  const int64_t share = int64_t(GetParamInt(kHealPercent, 20)) * linked->maxHitPoints / 100;
  for (const Vyr::WeakRef& ref : targets_) {
    auto* target = ref.GetAs<DskCharacterObj>();
    DskCharacterDungeonComponent* piles = PilesOf(target);
    if (!piles || !target->authoritative) continue;
    // Caps the heal at what the target is missing: with a share of 10, a hero at 45 of 50 gets 5.
    const int64_t amount = std::min<int64_t>(share, int64_t(piles->maxHitPoints) - piles->hitPoints);
    if (amount > 0) QueueHP(target, static_cast<int32_t>(amount), true);
  }
}

void DskHealInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  // DecodeExecution makes the same phase test, so both sides agree on when the stream holds a
  // target list.
  if (execution.phase != PHASE_TURN_START) return;
  std::vector<int32_t> ids;
  // Ids are collected before the count is written, because a weak reference may have expired and
  // the count must match the ids that follow.
  for (const Vyr::WeakRef& ref : targets_)
    if (auto* target = ref.GetAs<DskCharacterObj>()) ids.push_back(static_cast<int32_t>(target->id));
  WriteI32(stream, static_cast<int32_t>(ids.size()));
  for (int32_t id : ids) WriteI32(stream, id);
  targets_.clear();
}

void DskHealInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  targets_.clear();
  int32_t count = 0;
  // Each id takes four bytes, so a count of 3 needs at least 12 bytes left. Checking first stops a
  // corrupt count from driving the loop.
  if (!ReadI32(stream, count) || count < 0 || int64_t(count) * 4 > DskRecord::BytesLeft(stream)) {
    return Vyr::Fail<void>("DskHealInfluence::DecodeExecution -> bad target count");
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!ReadI32(stream, id)) break;
    DskCharacterObj* hero = FindHero(arena, static_cast<uint32_t>(id));
    // An id that no longer belongs to a living hero is skipped, and the others are still healed.
    if (IsLiving(hero)) targets_.emplace_back(hero);
  }
  HealTargets(arena);
  targets_.clear();
}

// ---- DskRedCapInfluence ----

void DskRedCapInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHealAmount));
}

bool DskRedCapInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Once done_ is set the influence goes, whatever the base rule says.
  return done_ || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskRedCapInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  presentationTimer_.Set(kPresentationTime);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  // Only the authoritative hero has the heal queued; the effects and the presentation time above
  // do not depend on that.
  if (hero && hero->authoritative) QueueHP(hero, GetParamInt(kHealAmount, 1), true);
}

bool DskRedCapInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // The step reports completion only when the presentation time has run out, and done_ is set at
  // that moment, so the influence is not marked for removal while it is still being shown.
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  done_ = true;
  return true;
}
