/*
 * Strengthens the monsters near one that dies. Execute shows the name and source effects, takes
 * the scaled buff from GetDisplayValue, gathers the monsters inside the radius and then gives each
 * its effects and a queued strength controller. Using GetDisplayValue for the real gain keeps the
 * displayed number and the applied one equal. As in the other feature with effect lists, the
 * groups live in this object and are plugged into the base by the constructor.
 */
#include "game/rules/monsters/monster_feature_on_death_grow_other.h"

#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_death_features.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterDeathFeaturesShared;

VYR_CLASS(DskMonsterFeatureOnDeath_GrowOther, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_GrowOther)

void DskMonsterFeatureOnDeath_GrowOther::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_GrowOther;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", F::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", F::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Radius", &F::radius);
  Vyr::AddMemberField(cls, "Strength buff", &F::strengthBuff);
  Vyr::AddMemberField(cls, "Scaling mode", &F::scalingMode);
}

DskMonsterFeatureOnDeath_GrowOther::DskMonsterFeatureOnDeath_GrowOther(std::string name)
    : DynGroupHelper(std::move(name)) {
  effectsOnSource_.flags = kOwnedGroup;
  effectsOnTarget_.flags = kOwnedGroup;
  // The count covers both Group values and is set before the slots are filled; a new group needs a
  // higher count, an enum value and its own SetGroup call.
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// The group members die before the base that points to them, so they are detached first.
DskMonsterFeatureOnDeath_GrowOther::~DskMonsterFeatureOnDeath_GrowOther() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDeath_GrowOther::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  // Effects are handled by the calls before these; the feature's own values follow the version in
  // a fixed order, and a failure ends the chain.
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeFloat(s, radius) && DskRecord::SerializeI32(s, strengthBuff) &&
         DskRecord::SerializeByte(s, scalingMode);
}

void DskMonsterFeatureOnDeath_GrowOther::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

bool DskMonsterFeatureOnDeath_GrowOther::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster,
                                                         int32_t& value) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  // Falls back to floor 0 outside a DskDungeon and to a null class without a monster, so a value
  // is written on every call.
  value = DskFloorScaling::Scale(scalingMode, strengthBuff, monster ? monster->GetMonsterClass() : nullptr,
                                 arena ? arena->GetFloorIndex() : 0);
  return true;
}

void DskMonsterFeatureOnDeath_GrowOther::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                                 const DskCardContext&, bool) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  // The search needs the dungeon's monster map, so without it not even the name or the source
  // effects appear.
  if (!arena || !monster) return;
  ShowFeatureName(monster);
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, dungeon, monster);
  int32_t value = 0;
  // Worked out once from the dying monster's class, so every target gains the same amount whatever
  // its own class.
  GetDisplayValue(dungeon, monster, value);
  // Comparing squares avoids a square root; it also makes a negative radius act like its positive
  // counterpart.
  const float radiusSq = radius * radius;
  // Targets are gathered before anything is done to them, so the map is not being walked while
  // effects spawn and controllers are queued, and the strong references keep each target alive
  // meanwhile.
  std::vector<Vyr::StrongRef<DskMonsterObj>> targets;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* other = ref.GetAs<DskMonsterObj>();
    if (!other || other == monster || other->IsDead()) continue;
    const float dx = other->x - monster->x, dy = other->y - monster->y;
    // The edge is outside: at radius 240 an offset of (144, 192) gives 20736 + 36864 = 57600,
    // which is not below 57600, while (143, 192) is inside.
    if (dx * dx + dy * dy < radiusSq) targets.emplace_back(other);
  }
  for (auto& target : targets) {
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, dungeon, target.Get());
    // Authority is asked of the dying monster, not of the target, so one copy decides the growth
    // for all targets; the others only show effects.
    if (!monster->authoritative) continue;
    auto* grow = new DskMonsterStrengthController();
    grow->change = value;
    // The change is meant to add to the strength the target has, not to start from its base again.
    grow->resetToBase = false;
    grow->showEffect = true;
    DskMonsterActionRules::QueueController(target.Get(), grow, target->GetControllersEndTime(), nullptr);
  }
}
