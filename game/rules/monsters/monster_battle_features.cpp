#include "game/rules/monsters/monster_battle_features.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

namespace {

constexpr uint32_t kOwnedGroup = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

// ---- what the push-action kinds share over their "Actions" group ----

int32_t SumCounters(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions) {
  int32_t total = 0;
  for (DskMonsterActionBase* action : actions.Members()) total += action->GetTotalSequenceCounters();
  return total;
}

template <class Group>
int32_t AssignChildren(Group& children, int32_t& idCounter, int32_t& indexCounter) {
  int32_t total = 0;
  for (auto* child : children.Members()) total += child->AssignIds(idCounter, indexCounter);
  return total;
}

template <class Group>
DskMonsterBlockBase* FindChild(Group& children, int32_t id) {
  for (auto* child : children.Members())
    if (DskMonsterBlockBase* found = child->FindById(id)) return found;
  return nullptr;
}

bool FirstIntentValue(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene,
                      DskMonsterObj* monster, int32_t& value) {
  for (DskMonsterActionBase* action : actions.Members())
    if (int32_t shown = action->GetIntentValue(scene, monster); shown != 0) {
      value = shown;
      return true;
    }
  return false;
}

bool ValidateAll(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions) {
  bool ok = true;
  for (DskMonsterActionBase* action : actions.Members()) ok = action->Validate() && ok;
  return ok;
}

// Asks every action what to do and queues the answers; false when none answered.
bool PushChosen(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<Vyr::StrongRef<DskMonsterActionBase>> members(actions.Members().begin(), actions.Members().end());
  bool any = false;
  for (auto& action : members)
    if (DskMonsterActionBase* chosen = action->GetMonsterAction(scene, monster)) {
      monster->PushAction(chosen, false);
      any = true;
    }
  return any;
}

void RegisterActionsGroup(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", 0, DskMonsterActionBase::StaticClass()));
}

}  // namespace

void DskMonsterFeatureOnDamage::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", DskMonsterFeatureOnDamage::ACTIONS,
                                               DskMonsterFeatureOnDamageAction::StaticClass()));
}

void DskMonsterFeatureOnDamage_PerformAction::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Monster action", DskMonsterFeatureOnDamage_PerformAction::ACTION,
                                               DskMonsterActionBase::StaticClass()));
}

void DskMonsterFeatureOnDamage_ReturnDamage::RegisterProperties(Vyr::CppClass* cls) {
  using R = DskMonsterFeatureOnDamage_ReturnDamage;
  cls->AddGroupProperty(new Vyr::GroupProperty("Monster attack action", R::ACTION, DskMonsterAttackAction::StaticClass()));
  Vyr::AddMemberField(cls, "Damage Input Mode", &R::inputMode);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<R, float>(
      "Input multiplier", 0, [](R& r) { return r.GetInputMultiplier(); }, [](R& r, const float& v) { r.SetInputMultiplier(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<R, int32_t>(
      "Extra", 0, [](R& r) { return r.GetExtra(); }, [](R& r, const int32_t& v) { r.SetExtra(v); }));
  Vyr::AddMemberField(cls, "Extra damage scaling mode", &R::extraScalingMode);
}

void DskMonsterFeatureBuffOnHit::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterFeatureBuffOnHit;
  Vyr::AddMemberField(cls, "Type", &B::type);
  Vyr::AddMemberField(cls, "Input multiplier", &B::inputMultiplier);
  Vyr::AddMemberField(cls, "Extra", &B::extra);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, Vyr::Point2D<int16_t>>(
      "Buff value range", 0, [](B& b) { return b.GetValueRange(); },
      [](B& b, const Vyr::Point2D<int16_t>& v) { b.SetValueRange(v); }));
  Vyr::AddMemberField(cls, "Default effect", &B::defaultEffect);
}

namespace {

// A bound as stored: present, then min and max only when present.
bool SerializeBound(Vyr::ObjectSerializator* s, std::optional<DskMonsterFeatureOnDamage_PerformAction::Bound>& bound) {
  bool present = bound.has_value();
  if (!DskRecord::SerializeBool(s, present)) return false;
  if (!present) {
    bound.reset();
    return true;
  }
  DskMonsterFeatureOnDamage_PerformAction::Bound value = bound.value_or(DskMonsterFeatureOnDamage_PerformAction::Bound{});
  if (!DskRecord::SerializeI32(s, value.min) || !DskRecord::SerializeI32(s, value.max)) return false;
  bound = value;
  return true;
}

int32_t BoardFloor(EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  return arena ? arena->GetFloorIndex() : 0;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterFeatureOnBattleStart_PushAction, "DskMonsterFeatureOnBattleStart_PushAction",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureOnBattleStart_PushAction>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureOnBattleStart_PushAction>, nullptr, &RegisterActionsGroup,
                    VYR_BASE(DskMonsterFeatureOnBattleStart_PushAction, DskMonsterFeatureOnBattleStart))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnBattleStart_PushAction)
VYR_IMPLEMENT_CLASS(DskMonsterFeaturePushAction, "DskMonsterFeaturePushAction",
                    &Vyr::NamedFactoryOf<DskMonsterFeaturePushAction>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeaturePushAction>, nullptr, &RegisterActionsGroup,
                    VYR_BASE(DskMonsterFeaturePushAction, DskMonsterFeatureBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeaturePushAction)
VYR_CLASS(DskMonsterFeatureOnDamage, DskMonsterFeatureBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage)
VYR_CLASS(DskMonsterFeatureOnDamage_PerformAction, DskMonsterFeatureOnDamageAction)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage_PerformAction)
VYR_CLASS(DskMonsterFeatureOnDamage_ReturnDamage, DskMonsterFeatureOnDamage_PerformAction)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage_ReturnDamage)
VYR_CLASS(DskMonsterFeatureBuffOnHit, DskMonsterFeatureBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureBuffOnHit)

// ---- battle start ----

DskMonsterFeatureOnBattleStart_PushAction::DskMonsterFeatureOnBattleStart_PushAction(std::string name)
    : DynGroupHelper(std::move(name)) {
  actions_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

DskMonsterFeatureOnBattleStart_PushAction::~DskMonsterFeatureOnBattleStart_PushAction() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnBattleStart_PushAction::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

void DskMonsterFeatureOnBattleStart_PushAction::CollectResources(DskResourceList& list) {
  for (DskMonsterActionBase* action : actions_.Members()) action->CollectResources(list);
}

int32_t DskMonsterFeatureOnBattleStart_PushAction::GetTotalSequenceCounters() { return SumCounters(actions_); }

int32_t DskMonsterFeatureOnBattleStart_PushAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  return AssignChildren(actions_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeatureOnBattleStart_PushAction::FindById(int32_t id) { return FindChild(actions_, id); }

bool DskMonsterFeatureOnBattleStart_PushAction::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                                int32_t& value) {
  return FirstIntentValue(actions_, scene, monster, value);
}

bool DskMonsterFeatureOnBattleStart_PushAction::Validate() { return ValidateAll(actions_); }

void DskMonsterFeatureOnBattleStart_PushAction::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!monster || !arena || !arena->IsServer()) return;
  if (!PushChosen(actions_, dungeon, monster))
    Vyr::Log(Vyr::LOG_INFO, "DskMonsterFeatureOnBattleStart_PushAction::Execute -> No action selected");
}

// ---- push action ----

DskMonsterFeaturePushAction::DskMonsterFeaturePushAction(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

DskMonsterFeaturePushAction::~DskMonsterFeaturePushAction() { RemoveAllGroups(true); }

bool DskMonsterFeaturePushAction::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

void DskMonsterFeaturePushAction::CollectResources(DskResourceList& list) {
  for (DskMonsterActionBase* action : actions_.Members()) action->CollectResources(list);
}

int32_t DskMonsterFeaturePushAction::GetTotalSequenceCounters() { return SumCounters(actions_); }

int32_t DskMonsterFeaturePushAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  return AssignChildren(actions_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeaturePushAction::FindById(int32_t id) { return FindChild(actions_, id); }

bool DskMonsterFeaturePushAction::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) {
  return FirstIntentValue(actions_, scene, monster, value);
}

bool DskMonsterFeaturePushAction::Validate() { return ValidateAll(actions_); }

void DskMonsterFeaturePushAction::Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return;
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                               cls->Features().Members().end());
  for (auto& feature : features) {
    auto* push = Vyr::Cast<DskMonsterFeaturePushAction>(feature.Get());
    if (!push) continue;
    if (PushChosen(push->actions_, dungeon, monster))
      monster->dirty = true;
    else
      Vyr::Log(Vyr::LOG_INFO, "DskMonsterFeaturePushAction::Execute -> No action selected");
  }
}

// ---- on-damage entries ----

DskMonsterFeatureOnDamage_PerformAction::DskMonsterFeatureOnDamage_PerformAction(std::string name)
    : DynGroupHelper(std::move(name)) {
  action_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTION, &action_);
}

DskMonsterFeatureOnDamage_PerformAction::~DskMonsterFeatureOnDamage_PerformAction() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDamage_PerformAction::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskSerializeExactVersion(s, kVersion) && SerializeBound(s, totalBound) && SerializeBound(s, hpBound) &&
         SerializeBound(s, blockBound);
}

void DskMonsterFeatureOnDamage_PerformAction::CollectResources(DskResourceList& list) {
  if (DskMonsterActionBase* action = action_.Get()) action->CollectResources(list);
}

int32_t DskMonsterFeatureOnDamage_PerformAction::GetTotalSequenceCounters() {
  DskMonsterActionBase* action = action_.Get();
  return action ? action->GetTotalSequenceCounters() : 0;
}

int32_t DskMonsterFeatureOnDamage_PerformAction::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  DskMonsterActionBase* action = action_.Get();
  return action ? action->AssignIds(idCounter, indexCounter) : 0;
}

DskMonsterBlockBase* DskMonsterFeatureOnDamage_PerformAction::FindById(int32_t id) {
  DskMonsterActionBase* action = action_.Get();
  return action ? action->FindById(id) : nullptr;
}

int32_t DskMonsterFeatureOnDamage_PerformAction::GetValue(EmwDungeonBase*, DskMonsterObj*, EmwDungObj*, int32_t,
                                                          int32_t) {
  return 0;
}

bool DskMonsterFeatureOnDamage_PerformAction::ShouldTrigger(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                            EmwDungObj*, int32_t hpLost, int32_t blockAbsorbed) {
  if (!scene || !monster) return false;
  const int64_t total = int64_t(hpLost) + blockAbsorbed;
  if (total <= 0) return false;
  if (totalBound && !(totalBound->min <= total && total <= totalBound->max)) return false;
  if (hpBound && !hpBound->Holds(hpLost)) return false;
  if (blockBound && !blockBound->Holds(blockAbsorbed)) return false;
  return true;
}

void DskMonsterFeatureOnDamage_PerformAction::Execute(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj*,
                                                      int32_t, int32_t) {
  DskMonsterActionBase* action = action_.Get();
  if (!action || !monster) return;
  if (DskMonsterActionBase* chosen = action->GetMonsterAction(scene, monster)) monster->PushAction(chosen, false);
}

bool DskMonsterFeatureOnDamage_ReturnDamage::Serialize(Vyr::ObjectSerializator* s) {
  float multiplier = GetInputMultiplier();
  int32_t extra = GetExtra();
  if (!(DskMonsterFeatureOnDamage_PerformAction::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
        DskRecord::SerializeByte(s, inputMode) && DskRecord::SerializeFloat(s, multiplier) &&
        DskRecord::SerializeI32(s, extra) && DskRecord::SerializeByte(s, extraScalingMode)))
    return false;
  // Read values follow the setters' rules like edited ones.
  SetInputMultiplier(multiplier);
  SetExtra(extra);
  return true;
}

int32_t DskMonsterFeatureOnDamage_ReturnDamage::GetScaledExtra(EmwDungeonBase* scene, DskMonsterObj* monster) const {
  return DskFloorScaling::Scale(extraScalingMode, GetExtra(), monster ? monster->GetMonsterClass() : nullptr,
                                BoardFloor(scene));
}

int32_t DskMonsterFeatureOnDamage_ReturnDamage::GetValue(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj*,
                                                         int32_t hpLost, int32_t blockAbsorbed) {
  int64_t input = 0;
  switch (inputMode) {
    case INPUT_HP: input = hpLost; break;
    case INPUT_BLOCK: input = blockAbsorbed; break;
    default: input = int64_t(hpLost) + blockAbsorbed; break;
  }
  const double scaled = std::floor(static_cast<double>(input) * static_cast<double>(GetInputMultiplier()));
  const int64_t value = static_cast<int64_t>(std::clamp(scaled, -2147483648.0, 2147483647.0)) +
                        GetScaledExtra(scene, monster);
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// ---- on-damage feature ----

DskMonsterFeatureOnDamage::DskMonsterFeatureOnDamage(std::string name) : DynGroupHelper(std::move(name)) {
  entries_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTIONS, &entries_);
}

DskMonsterFeatureOnDamage::~DskMonsterFeatureOnDamage() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDamage::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s) && DskSerializeExactVersion(s, kVersion);
}

void DskMonsterFeatureOnDamage::CollectResources(DskResourceList& list) {
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) entry->CollectResources(list);
}

int32_t DskMonsterFeatureOnDamage::GetTotalSequenceCounters() {
  int32_t total = kOwnCounters;
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) total += entry->GetTotalSequenceCounters();
  return total;
}

int32_t DskMonsterFeatureOnDamage::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  indexCounter += kOwnCounters;
  return kOwnCounters + AssignChildren(entries_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeatureOnDamage::FindById(int32_t id) { return FindChild(entries_, id); }

bool DskMonsterFeatureOnDamage::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) {
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) {
    if (auto* returning = Vyr::Cast<DskMonsterFeatureOnDamage_ReturnDamage>(entry)) {
      value = returning->GetScaledExtra(scene, monster);
      return true;
    }
    auto* perform = Vyr::Cast<DskMonsterFeatureOnDamage_PerformAction>(entry);
    DskMonsterActionBase* action = perform ? perform->GetAction() : nullptr;
    const int32_t shown = action ? action->GetIntentValue(scene, monster) : 0;
    if (shown == 0) return false;
    value = shown;
    return true;
  }
  return false;
}

bool DskMonsterFeatureOnDamage::Validate() {
  const bool base = DskMonsterFeatureBase::Validate();
  if (entries_.Members().empty()) return Vyr::Fail("Object '%s': action is not set", GetName().c_str());
  return base;
}

uint32_t DskMonsterFeatureOnDamage::GetStoredAttackerId(DskMonsterObj* monster) const {
  if (!monster) return 0;
  const int32_t first = GetFirstSequenceCounterIndex();
  const auto high = static_cast<uint16_t>(monster->GetSequenceCounter(first + SLOT_ATTACKER_HIGH));
  const auto low = static_cast<uint16_t>(monster->GetSequenceCounter(first + SLOT_ATTACKER_LOW));
  return (uint32_t(high) << 16) | low;
}

int16_t DskMonsterFeatureOnDamage::GetStoredValue(DskMonsterObj* monster) const {
  return monster ? monster->GetSequenceCounter(GetFirstSequenceCounterIndex() + SLOT_VALUE) : 0;
}

void DskMonsterFeatureOnDamage::RunAll(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* attacker,
                                       int32_t hpLost, int32_t blockAbsorbed) {
  if (!arena || !arena->IsServer() || !monster || monster->hitPoints <= 0) return;
  DskMonsterClass* cls = monster->GetMonsterClass();
  if (!cls) return;
  auto* attackerFigure = Vyr::Cast<DskMultiplayerObj>(attacker);
  const uint32_t attackerId = attackerFigure ? attackerFigure->id : 0;
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                               cls->Features().Members().end());
  for (auto& feature : features) {
    auto* onDamage = Vyr::Cast<DskMonsterFeatureOnDamage>(feature.Get());
    if (!onDamage) continue;
    const int32_t first = onDamage->GetFirstSequenceCounterIndex();
    if (monster->authoritative) {
      monster->SetSequenceCounter(first + SLOT_ATTACKER_HIGH, 0);
      monster->SetSequenceCounter(first + SLOT_ATTACKER_LOW, static_cast<int16_t>(attackerId & 0xFFFF));
    }
    std::vector<Vyr::StrongRef<DskMonsterFeatureOnDamageAction>> entries(onDamage->entries_.Members().begin(),
                                                                         onDamage->entries_.Members().end());
    for (auto& entry : entries) {
      auto* perform = Vyr::Cast<DskMonsterFeatureOnDamage_PerformAction>(entry.Get());
      if (!perform || !perform->ShouldTrigger(arena, monster, attacker, hpLost, blockAbsorbed)) continue;
      const int32_t value = perform->GetValue(arena, monster, attacker, hpLost, blockAbsorbed);
      if (monster->authoritative)
        monster->SetSequenceCounter(first + SLOT_VALUE, static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
      perform->Execute(arena, monster, attacker, hpLost, blockAbsorbed);
    }
  }
}

// ---- buff on hit ----

void DskMonsterFeatureBuffOnHit::SetValueRange(Vyr::Point2D<int16_t> range) {
  range_ = range;
  if (range_.y < range_.x) range_.y = range_.x;
}

bool DskMonsterFeatureBuffOnHit::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::Point2D<int16_t> range = range_;
  if (!(DskMonsterFeatureBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
        DskRecord::SerializeByte(s, type) && DskRecord::SerializeFloat(s, inputMultiplier) &&
        DskRecord::SerializeI32(s, extra) && DskRecord::SerializeI16(s, range.x) && DskRecord::SerializeI16(s, range.y) &&
        DskRecord::SerializeBool(s, defaultEffect)))
    return false;
  SetValueRange(range);
  return true;
}

int32_t DskMonsterFeatureBuffOnHit::GetAmount(int32_t hpLost) const {
  const double product = std::floor(static_cast<double>(hpLost) * static_cast<double>(inputMultiplier));
  const int64_t amount = static_cast<int64_t>(std::clamp(product, -2147483648.0, 2147483647.0)) + extra;
  if (amount < range_.x) return range_.x;
  return static_cast<int32_t>(std::min<int64_t>(amount, range_.y));
}

void DskMonsterFeatureBuffOnHit::Execute(DskMonsterObj* monster, int32_t hpLost) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls || !monster->authoritative) return;
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                               cls->Features().Members().end());
  for (auto& feature : features) {
    auto* buff = Vyr::Cast<DskMonsterFeatureBuffOnHit>(feature.Get());
    if (!buff) continue;
    const bool strength = buff->type == DskMonsterBuffs::GROW || buff->type == DskMonsterBuffs::REGENERATE;
    Vyr::StrongRef<DskMonsterObjController> controller(DskMonsterBuffs::CreateController(
        buff->type, buff->GetAmount(hpLost), monster, buff->defaultEffect, strength ? 0 : kDurationMs));
    if (!controller) {
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterFeatureBuffOnHit::Execute -> failed to create controller (%s, %d)",
               cls->GetName().c_str(), buff->type);
      continue;
    }
    controller->sourceId = monster->id;
    controller->startTime = monster->GetControllersEndTime();
    monster->PushController(controller.Get());
  }
}

// ---- buff controllers ----

namespace DskMonsterBuffs {

int32_t GetChange(uint8_t type, int32_t value, const DskMonsterObj* target) {
  const int64_t maxHp = target ? target->maxHitPoints : 0;
  const int64_t hp = target ? target->hitPoints : 0;
  const int64_t percent = static_cast<int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(maxHp) / 100.0));
  int64_t change = value;
  switch (type) {
    case REGENERATE: change = 0; break;
    case HEAL_PERCENT: change = percent; break;
    case HEAL_UP_TO_PERCENT: change = percent - hp; break;
    default: break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX));
}

DskMonsterObjController* CreateController(uint8_t type, int32_t value, const DskMonsterObj* target, bool showEffect,
                                          uint32_t durationMs) {
  const int32_t change = GetChange(type, value, target);
  switch (type) {
    case GROW:
    case REGENERATE: {
      auto* strength = new DskMonsterStrengthController();
      strength->change = change;
      strength->resetToBase = type == REGENERATE;
      strength->showEffect = showEffect;
      if (durationMs) strength->duration = durationMs;
      return strength;
    }
    case SPREAD:
    case HEAL:
    case HEAL_PERCENT:
    case HEAL_UP_TO_PERCENT:
    case BLOCK: {
      DskMonsterValueController* controller = nullptr;
      if (type == SPREAD)
        controller = new DskMonsterMaxHPController();
      else if (type == BLOCK)
        controller = new DskMonsterBlockController();
      else
        controller = new DskMonsterHPController();
      controller->change = change;
      controller->showEffect = showEffect;
      if (durationMs) controller->duration = durationMs;
      return controller;
    }
    default: return nullptr;
  }
}

}  // namespace DskMonsterBuffs
