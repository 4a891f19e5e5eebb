#include "game/rules/monsters/monster_actions.h"

#include <cmath>
#include <optional>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

namespace {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

// A draw of the shared generator as a fraction of 2^32.
float DrawFraction() { return static_cast<float>(Vyr::SharedRandomEngine().Next()) * (1.0f / 4294967296.0f); }

// The battle clock of the board, or 0 outside a battle.
uint32_t BattleClock(EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  return arena ? arena->battleClock : 0;
}

// The record of a controller that starts, or null for any other event.
const DskEventObjControllerRecord* AsControllerStart(Vyr::VyrEvent* event) {
  return event && event->kind == &DskEventObjControllerStarted::kKind
             ? static_cast<const DskEventObjControllerRecord*>(event)
             : nullptr;
}

}  // namespace

void DskMonsterSpecialAction::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects", DskMonsterSpecialAction::EFFECTS, DskActionFXBase::StaticClass()));
}

VYR_CLASS(DskMonsterSpecialAction, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterSpecialAction)
VYR_CLASS(DskMonsterActionStun, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionStun)

void DskMonsterActionEscape::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskMonsterActionEscape;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", E::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Delay", 0, [](E& e) { return e.GetDelay(); }, [](E& e, const float& v) { e.SetDelay(v); }));
  Vyr::AddMemberField(cls, "Transition type", &E::transitionType);
}

VYR_CLASS(DskMonsterActionEscape, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionEscape)

void DskMonsterActionMove::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMonsterActionMove;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on start", M::EFFECTS_ON_START, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects on finish", M::EFFECTS_ON_FINISH, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Type", &M::type);
  Vyr::AddMemberField(cls, "Style", &M::style);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, float>(
      "Speed", 0, [](M& m) { return m.GetSpeed(); }, [](M& m, const float& v) { m.SetSpeed(v); }));
}

VYR_CLASS(DskMonsterActionMove, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionMove)

// ---- shared leaf rules ----

namespace DskMonsterActionRules {

bool IsRepeatLimitReached(DskMonsterActionBase* leaf, DskMonsterObj* monster) {
  const int32_t count = leaf->repeatControlCounter;
  if (count <= 0 || !monster) return false;
  const auto& history = monster->GetActionHistory();
  if (history.size() < static_cast<size_t>(count)) return false;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    if (!DskMonsterActionBase::Matches(leaf->repeatCheckType, leaf, history[history.size() - 1 - i].Get()))
      return false;
  return true;
}

DskMonsterActionBase* AcceptLeaf(DskMonsterActionBase* leaf, DskMonsterObj* monster) {
  if (IsRepeatLimitReached(leaf, monster)) return nullptr;
  if (leaf->skipChance >= 1.0f) return nullptr;
  if (leaf->skipChance > DrawFraction()) return nullptr;
  return leaf;
}

bool LeafCanFail(DskMonsterActionBase* leaf) { return leaf->skipChance > 0 || leaf->repeatControlCounter > 0; }

int32_t LeafProgress(DskMonsterObj* monster) {
  return monster && monster->HasControllers() ? DskMonsterActionBase::RUNNING : DskMonsterActionBase::FINISHED;
}

void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, EmwDungeonBase* dungeon, EmwDungObj* figure) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena || !figure) return;
  std::vector<DskActionFXBase*> list(effects.Members().begin(), effects.Members().end());
  DskActionFX::SpawnEffectList(list, arena, figure);
}

DskMonsterFeatureBase* OwningFeature(DskMonsterActionBase* action) {
  if (!action) return nullptr;
  return Vyr::Cast<DskMonsterFeatureBase>(action->FindParent(nullptr, DskMonsterFeatureBase::StaticClass(), true));
}

bool BelongsToFeature(DskMonsterActionBase* action) { return OwningFeature(action) != nullptr; }

void QueueController(DskMonsterObj* monster, DskMonsterObjController* controller, uint32_t startTime,
                     Vyr::Object* observer) {
  Vyr::StrongRef<DskMonsterObjController> held(controller);
  controller->startTime = startTime;
  if (observer) controller->AddObserver(observer);
  monster->PushController(controller);
}

}  // namespace DskMonsterActionRules

// ---- special action ----

DskMonsterSpecialAction::DskMonsterSpecialAction(std::string name) : DskMonsterActionBase(std::move(name)) {
  effects_.flags = kGroupFlags;
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS, &effects_);
}

DskMonsterSpecialAction::~DskMonsterSpecialAction() { RemoveAllGroups(true); }

bool DskMonsterSpecialAction::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeI32(s, specialType);
}

void DskMonsterSpecialAction::CollectResources(DskResourceList& list) { CollectGroupResources(this, EFFECTS, list); }

DskMonsterActionBase* DskMonsterSpecialAction::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterSpecialAction::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

std::string DskMonsterSpecialAction::GetDefaultUtfPrefix() {
  switch (specialType) {
    case WAIT: return "spec_action_wait";
    case ESCAPE_LOOK: return "spec_action_escape";
    default: return "";
  }
}

int32_t DskMonsterSpecialAction::GetDefaultSpriteId() { return specialType == WAIT ? 256 : 255; }

uint32_t DskMonsterSpecialAction::GetDurationMs() const {
  return DskBattleTiming::WholeMs((specialType == WAIT ? 0.3f : 1.0f) * 1000.0f);
}

void DskMonsterSpecialAction::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, GetDurationMs()),
                                         BattleClock(scene), this);
}

int32_t DskMonsterSpecialAction::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterSpecialAction::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  if (!begin) return 1;
  DskMonsterActionRules::SpawnEffects(effects_, begin->arena, begin->figure);
  return 0;
}

// ---- stun action ----

void DskMonsterActionStun::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, kPauseMs),
                                         monster->GetControllersEndTime(), this);
  if (DskDungeonObjController* stun = monster->GetParallelController(DskMonsterObjController::TYPE_STUN))
    monster->StopParallelController(Vyr::Cast<DskDungeon>(scene), stun);
}

int DskMonsterActionStun::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  if (!begin) return 1;
  float pitchDraw = DrawFraction();
  float gainDraw = DrawFraction();
  if (begin->arena && begin->figure)
    begin->arena->PlayDungSoundByName(kSound, begin->figure->x, begin->figure->y, 0.6f + 0.2f * gainDraw,
                                        0.6f + 0.8f * pitchDraw, 0.0f, EDSP_MEDIUM);
  return 1;
}

// ---- escape action ----

DskMonsterActionEscape::DskMonsterActionEscape(std::string name) : DskMonsterActionBase(std::move(name)) {
  effects_.flags = kGroupFlags;
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
}

DskMonsterActionEscape::~DskMonsterActionEscape() { RemoveAllGroups(true); }

bool DskMonsterActionEscape::Serialize(Vyr::ObjectSerializator* s) {
  float delay = delay_;
  bool ok = DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
            DskRecord::SerializeFloat(s, delay) && DskRecord::SerializeI32(s, transitionType);
  if (ok) SetDelay(delay);
  return ok;
}

void DskMonsterActionEscape::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
}

DskMonsterActionBase* DskMonsterActionEscape::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterActionEscape::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

void DskMonsterActionEscape::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  if (DskDungeonObjController* freeze = monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE)) {
    monster->StopParallelController(Vyr::Cast<DskDungeon>(scene), freeze);
    DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, kThawMs),
                                           monster->GetControllersEndTime(), nullptr);
    return;
  }
  const uint32_t delayMs = DskBattleTiming::WholeMs(delay_ * 1000.0f);
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, delayMs),
                                         monster->GetControllersEndTime(), this);
  DskMonsterActionRules::QueueController(monster, new DskMonsterEscapeController(transitionType),
                                         monster->GetControllersEndTime(), nullptr);
}

int32_t DskMonsterActionEscape::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionEscape::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  if (begin && begin->param == DskDungeonObjController::kMonsterSide)
    DskMonsterActionRules::SpawnEffects(effects_, begin->arena, begin->figure);
  return 1;
}

// ---- move action ----

DskMonsterActionMove::DskMonsterActionMove(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnStart_.flags = kGroupFlags;
  effectsOnFinish_.flags = kGroupFlags;
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_START, &effectsOnStart_);
  SetGroup(EFFECTS_ON_FINISH, &effectsOnFinish_);
}

DskMonsterActionMove::~DskMonsterActionMove() { RemoveAllGroups(true); }

void DskMonsterActionMove::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_START, list);
  CollectGroupResources(this, EFFECTS_ON_FINISH, list);
}

bool DskMonsterActionMove::Serialize(Vyr::ObjectSerializator* s) {
  float speed = speed_;
  bool ok = DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
            DskRecord::SerializeByte(s, type) && DskRecord::SerializeByte(s, style) &&
            DskRecord::SerializeFloat(s, speed);
  if (ok) speed_ = speed;
  return ok;
}

bool DskMonsterActionMove::CanFail() { return DskMonsterActionRules::LeafCanFail(this) || type != REPOSITION; }

std::string DskMonsterActionMove::GetDefaultUtfPrefix() {
  switch (type) {
    case REPOSITION: return "action_move_reposition";
    case SHIFT: return "action_move_shift";
    default: return "action_move_flank";
  }
}

int32_t DskMonsterActionMove::GetDefaultSpriteId() {
  switch (type) {
    case REPOSITION: return 252;
    case SHIFT: return 251;
    default: return 254;
  }
}

std::vector<DskMonsterActionMove::Candidate> DskMonsterActionMove::CollectCandidates(EmwDungeonBase* scene,
                                                                                   DskMonsterObj* monster) const {
  std::vector<Candidate> out;
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return out;
  const DskDungeonSpace& space = arena->GetSpace();
  const int32_t sector = space.GetSectorIndex(monster->x, monster->y);
  const uint8_t ring = static_cast<uint8_t>(space.GetRangeRing(monster->x, monster->y));
  if (type == REPOSITION) {
    out.push_back({sector, static_cast<uint8_t>(ring == 0 ? 1 : 0)});
    return out;
  }
  if (type != FLANK && type != SHIFT) return out;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    if (!hero || hero->IsDead()) continue;
    const int32_t heroSector = space.GetSectorIndex(hero->x, hero->y);
    if (type == SHIFT) out.push_back({heroSector, static_cast<uint8_t>(ring == 0 ? 1 : 0)});
    if (heroSector != sector) out.push_back({heroSector, ring});
  }
  return out;
}

DskMonsterActionBase* DskMonsterActionMove::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!DskMonsterActionRules::AcceptLeaf(this, monster)) return nullptr;
  return CollectCandidates(scene, monster).empty() ? nullptr : this;
}

void DskMonsterActionMove::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return;
  std::vector<Candidate> candidates = CollectCandidates(scene, monster);
  if (candidates.size() >= 2) Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  std::optional<Vyr::Point2D<float>> destination;
  for (const Candidate& candidate : candidates) {
    destination = DskDungeonHelpers::FindMoveDestination(arena, monster, candidate.sector, candidate.ring);
    if (destination) break;
  }
  if (!destination) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterActionMove::PerformAction -> failed to find a valid destination");
    destination = Vyr::Point2D<float>{monster->x, monster->y};
  }
  const bool moved = DskDungeonHelpers::MoveMonsterTo(arena, monster, speed_, style, this, *destination);
  if (monster->authoritative) monster->SetSequenceCounter(GetFirstSequenceCounterIndex(), moved ? 1 : 0);
}

int DskMonsterActionMove::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StdVectorDynGroup<DskActionFXBase>* effects = nullptr;
  if (event->kind == &DskEventObjControllerStarted::kKind)
    effects = &effectsOnStart_;
  else if (event->kind == &DskEventObjControllerCustom::kKind)
    effects = &effectsOnFinish_;
  if (!effects) return 1;
  auto* record = static_cast<const DskEventObjControllerRecord*>(event);
  DskMonsterActionRules::SpawnEffects(*effects, record->arena, record->figure);
  return 0;
}

int32_t DskMonsterActionMove::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  if (!monster) return FINISHED;
  if (monster->HasControllers()) return RUNNING;
  return monster->GetSequenceCounter(GetFirstSequenceCounterIndex()) < 1 ? FINISHED_DROP_CHAIN : FINISHED;
}
