/*
 * Reacts to a hit by running the entries of a monster's on-damage features. RunAll works on the
 * server for a living monster: it visits the features in list order, asks each entry whether it
 * triggers, stores the entry's value in the monster's sequence counters and then executes it. The
 * counters belong to the monster while the feature belongs to its class, so
 * GetFirstSequenceCounterIndex ties the two together and AssignIds has to run before any slot is
 * used.
 */
#include "game/rules/monsters/monster_feature_on_damage.h"

#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"
#include "game/rules/monsters/monster_feature_on_damage_return_damage.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterBattleFeaturesShared;

VYR_CLASS(DskMonsterFeatureOnDamage, DskMonsterFeatureBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage)

void DskMonsterFeatureOnDamage::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", DskMonsterFeatureOnDamage::ACTIONS,
                                               DskMonsterFeatureOnDamageAction::StaticClass()));
}

DskMonsterFeatureOnDamage::DskMonsterFeatureOnDamage(std::string name) : DynGroupHelper(std::move(name)) {
  entries_.flags = kOwnedGroup;
  SetGroupCount(1);
  SetGroup(ACTIONS, &entries_);
}

DskMonsterFeatureOnDamage::~DskMonsterFeatureOnDamage() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDamage::Serialize(Vyr::ObjectSerializator* s) {
  // The entries come first in the stream, then the base record, then this class's version, which
  // must match exactly.
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s) && DskSerializeExactVersion(s, kVersion);
}

void DskMonsterFeatureOnDamage::CollectResources(DskResourceList& list) {
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) entry->CollectResources(list);
}

int32_t DskMonsterFeatureOnDamage::GetTotalSequenceCounters() {
  // Starts from the feature's own three slots; entries with one and two counters bring the total
  // to 6.
  int32_t total = kOwnCounters;
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) total += entry->GetTotalSequenceCounters();
  return total;
}

int32_t DskMonsterFeatureOnDamage::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  // Reserves the slots before the entries are numbered: with an index of 10 the feature keeps 10
  // to 12 and the entries start at 13. Without this step they would write over the feature's
  // slots.
  indexCounter += kOwnCounters;
  return kOwnCounters + AssignChildren(entries_, idCounter, indexCounter);
}

DskMonsterBlockBase* DskMonsterFeatureOnDamage::FindById(int32_t id) { return FindChild(entries_, id); }

bool DskMonsterFeatureOnDamage::GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) {
  for (DskMonsterFeatureOnDamageAction* entry : entries_.Members()) {
    // Checked before the perform-action case, so a return-damage entry shows its scaled extra.
    // Every path through the loop body returns, so the first entry decides what is shown.
    if (auto* returning = Vyr::Cast<DskMonsterFeatureOnDamage_ReturnDamage>(entry)) {
      value = returning->GetScaledExtra(scene, monster);
      return true;
    }
    auto* perform = Vyr::Cast<DskMonsterFeatureOnDamage_PerformAction>(entry);
    DskMonsterActionBase* action = perform ? perform->GetAction() : nullptr;
    const int32_t shown = action ? action->GetIntentValue(scene, monster) : 0;
    // A zero intent counts as nothing to show, and value is left as the caller had it.
    if (shown == 0) return false;
    value = shown;
    return true;
  }
  return false;
}

bool DskMonsterFeatureOnDamage::Validate() {
  // Runs before the empty check, so the base check takes place even when there are no entries.
  const bool base = DskMonsterFeatureBase::Validate();
  if (entries_.Members().empty()) return Vyr::Fail("Object '%s': action is not set", GetName().c_str());
  return base;
}

uint32_t DskMonsterFeatureOnDamage::GetStoredAttackerId(DskMonsterObj* monster) const {
  if (!monster) return 0;
  const int32_t first = GetFirstSequenceCounterIndex();
  // Going through uint16_t keeps a negative counter from spreading its sign bit into the other
  // half: a high of 1 and a low of -32768 give 0x00018000.
  const auto high = static_cast<uint16_t>(monster->GetSequenceCounter(first + SLOT_ATTACKER_HIGH));
  const auto low = static_cast<uint16_t>(monster->GetSequenceCounter(first + SLOT_ATTACKER_LOW));
  return (uint32_t(high) << 16) | low;
}

int16_t DskMonsterFeatureOnDamage::GetStoredValue(DskMonsterObj* monster) const {
  return monster ? monster->GetSequenceCounter(GetFirstSequenceCounterIndex() + SLOT_VALUE) : 0;
}

void DskMonsterFeatureOnDamage::RunAll(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* attacker,
                                       int32_t hpLost, int32_t blockAbsorbed) {
  // A monster without HP left gets no answer to the hit, so its entries can't act for it after
  // death.
  if (!arena || !arena->IsServer() || !monster || monster->hitPoints <= 0) return;
  DskMonsterClass* cls = monster->GetMonsterClass();
  if (!cls) return;
  auto* attackerFigure = Vyr::Cast<DskMultiplayerObj>(attacker);
  // An attacker that is no DskMultiplayerObj is given id 0.
  const uint32_t attackerId = attackerFigure ? attackerFigure->id : 0;
  // Strong references in a copied list keep the loop valid if an entry's action changes the
  // class's features.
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
    // Copied for the same reason as the feature list, since Execute runs inside this loop.
    std::vector<Vyr::StrongRef<DskMonsterFeatureOnDamageAction>> entries(onDamage->entries_.Members().begin(),
                                                                         onDamage->entries_.Members().end());
    for (auto& entry : entries) {
      auto* perform = Vyr::Cast<DskMonsterFeatureOnDamage_PerformAction>(entry.Get());
      // Entries that are not perform-action entries are passed over, as are those whose conditions
      // the hit doesn't meet.
      if (!perform || !perform->ShouldTrigger(arena, monster, attacker, hpLost, blockAbsorbed)) continue;
      const int32_t value = perform->GetValue(arena, monster, attacker, hpLost, blockAbsorbed);
      // Written before Execute, so the entry's action can read it with GetStoredValue. The slot is
      // shared by the feature's entries, and a later trigger replaces the value. The low 16 bits
      // are kept: 40000 is passed on as -25536.
      if (monster->authoritative)
        monster->SetSequenceCounter(first + SLOT_VALUE, static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
      perform->Execute(arena, monster, attacker, hpLost, blockAbsorbed);
    }
  }
}
