/*
 * Adds a computed change to a monster's health, strength or block, either when it is placed for a
 * battle or when it is summoned. Both paths ask Applies whether the monster counts, get the
 * percent from GetPercent, and pass the base value to the virtual ComputeChange, which finishes in
 * FinishChange. The percent is taken of the base value but the result is added to the current one,
 * so several such modifiers add up instead of compounding.
 */
#include "game/rules/torments/modify_monsters_modifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/monster_placement.h"
#include "game/rules/torments/monster_torment_modifiers.h"

using namespace DskMonsterTormentModifiersShared;

namespace {
bool IsFinalBoss(const DskMonsterClass* monsterClass) {
  // Being a boss on the final floor is not enough: the floor range must begin and end there. A
  // null class is not a final boss.
  return monsterClass && monsterClass->boss && monsterClass->floorRange.x == kFinalFloor &&
         monsterClass->floorRange.y == kFinalFloor;
}

int64_t Hold(int64_t value, int64_t low, int64_t high) { return std::clamp(value, low, high); }

// A placement value plus a change, kept within what a monster's 32-bit value holds.
uint32_t AddToPlacement(uint32_t value, int64_t change) {
  // The lower bound is 0, as the value is unsigned: 30 with a change of -50 becomes 0 instead of
  // wrapping to a huge number.
  return static_cast<uint32_t>(Hold(int64_t(value) + change, 0, std::numeric_limits<int32_t>::max()));
}

// Spawn values are signed, so a negative sum is kept: 5 with a change of -8 gives -3.
int32_t AddToSpawn(int32_t value, int64_t change) {
  return static_cast<int32_t>(
      Hold(int64_t(value) + change, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

VYR_CLASS(DskModifyMonstersModifier, DskModifyMonstersModifierBase)
VYR_BUILDABLE_FROM_STREAMS(DskModifyMonstersModifier)

void DskModifyMonstersModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskModifyMonstersModifier;
  Vyr::AddMemberField(cls, "Param", &M::param);
  Vyr::AddMemberField(cls, "Monsters", &M::monsters);
  Vyr::AddMemberField(cls, "Absolute change", &M::absoluteChange);
  Vyr::AddMemberField(cls, "Use torment param", &M::useTormentParam);
  Vyr::AddMemberField(cls, "Percent change", &M::percentChange);
  // Goes through the setter rather than the field, so an edited range is put in order like a
  // loaded one.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, Vyr::Point2D<int32_t>>(
      "Change range", 0, [](M& m) { return m.GetChangeRange(); },
      [](M& m, const Vyr::Point2D<int32_t>& v) { m.SetChangeRange(v); }));
}

bool DskModifyMonstersModifier::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // The range is read into a copy, so a failed read leaves changeRange_ untouched, though the
  // fields read before the failure may already have changed.
  Vyr::Point2D<int32_t> range = changeRange_;
  if (!(DskRecord::SerializeByte(s, param) && DskRecord::SerializeByte(s, monsters) &&
        DskRecord::SerializeI32(s, absoluteChange) && DskRecord::SerializeI32(s, range.x) &&
        DskRecord::SerializeI32(s, range.y) && DskRecord::SerializeBool(s, useTormentParam) &&
        DskRecord::SerializeI32(s, percentChange)))
    return false;
  if (s->IsLoading()) SetChangeRange(range);
  return true;
}

void DskModifyMonstersModifier::SetChangeRange(Vyr::Point2D<int32_t> range) {
  // A range of (5, 3) is stored as (3, 3), while (1, 10) stays as it is. FinishChange relies on
  // the minimum not exceeding the maximum.
  changeRange_ = {std::min(range.x, range.y), range.y};
}

bool DskModifyMonstersModifier::Applies(const DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA,
                                        DskCharacterInstanceBase* heroB, const DskMonsterClass* summonerClass) const {
  // Hero B is dereferenced for the game variant and must exist; hero A is only compared.
  if (!monsterClass || !heroB) return false;
  const int32_t variant = heroB->gameVariant;
  // The minion case has to precede the comparison of heroes, which would otherwise reject minions
  // belonging to another hero's share. It applies only when the modifier is set to non-bosses.
  if (variant == GAME_VARIANT_STANDARD) {
    // The final boss's minions count for every hero, as the final boss itself does.
    if (summonerClass && IsFinalBoss(summonerClass) && monsters == MONSTERS_NOT_BOSSES && !monsterClass->boss)
      return true;
    if (heroA != heroB && !IsFinalBoss(monsterClass)) return false;
  } else if (variant == GAME_VARIANT_ENDLESS) {
    // The endless variant makes no exception for the final boss or its minions. Variants other
    // than these two do not compare the heroes at all.
    if (heroA != heroB) return false;
  }
  if (monsters == MONSTERS_BOSSES) return monsterClass->boss;
  if (monsters == MONSTERS_NOT_BOSSES) return !monsterClass->boss;
  // Reached when the setting is neither of the two enumerators; every monster then counts.
  return true;
}

bool DskModifyMonstersModifier::AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA,
                                               DskCharacterInstanceBase* heroB, DskMonsterObj* summoner) {
  return monster && Applies(monster->GetMonsterClass(), heroA, heroB, summoner ? summoner->GetMonsterClass() : nullptr);
}

int32_t DskModifyMonstersModifier::GetPercent(const DskTormentInstance* torment) const {
  if (!useTormentParam) return percentChange;
  // Without a torment the percent is 0, which still leaves the absolute change and the range to
  // act.
  return torment ? torment->GetEffectiveParam() : 0;
}

DskMonsterPlacement DskModifyMonstersModifier::ModifyMonsterEntry(const DskMonsterPlacement& base,
                                                                  const DskMonsterPlacement& current,
                                                                  DskMonsterClass* monsterClass,
                                                                  DskCharacterInstanceBase* heroA,
                                                                  DskCharacterInstanceBase* heroB,
                                                                  DskTormentInstance* torment, Vyr::RandomEngine&) {
  DskMonsterPlacement changed = current;
  // A placed monster has no summoner, so the exception for the final boss's minions cannot apply
  // here.
  if (!Applies(monsterClass, heroA, heroB, nullptr)) return changed;
  const int32_t percent = GetPercent(torment);
  if (param == PARAM_HEALTH) {
    // The base is unsigned; without the cap, a value above INT32_MAX would turn negative in the
    // cast.
    const int32_t change =
        ComputeChange(static_cast<int32_t>(std::min<uint32_t>(base.maxHP, INT32_MAX)), heroB, percent);
    // Maximum and starting health get the same change, so the damage a monster starts with is
    // preserved: at 20 percent of a base of 50, 30 of 50 becomes 40 of 60.
    changed.maxHP = AddToPlacement(changed.maxHP, change);
    changed.startingHP = AddToPlacement(changed.startingHP, change);
  } else if (param == PARAM_STRENGTH) {
    const int32_t change =
        ComputeChange(static_cast<int32_t>(std::min<uint32_t>(base.strength, INT32_MAX)), heroB, percent);
    changed.strength = AddToPlacement(changed.strength, change);
  } else if (param == PARAM_BLOCK) {
    // Here the percent is a plain amount: 12 adds 12 block. The base value, the absolute change
    // and the change range play no part.
    changed.block = AddToPlacement(changed.block, percent);
  }
  return changed;
}

DskMonsterSpawn DskModifyMonstersModifier::ModifyMonsterSpawn(const DskMonsterSpawn& original,
                                                              const DskMonsterSpawn& current, DskMonsterObj* summoner,
                                                              DskCharacterInstanceBase* summonerOwner,
                                                              DskCharacterInstanceBase* holder,
                                                              DskTormentInstance* torment) {
  DskMonsterSpawn changed = current;
  if (!Applies(original.monsterClass.Get(), summonerOwner, holder, summoner ? summoner->GetMonsterClass() : nullptr))
    return changed;
  const int32_t percent = GetPercent(torment);
  // Only health and strength are handled for summoned monsters; with the parameter set to block,
  // the spawn comes back unchanged.
  if (param == PARAM_HEALTH)
    changed.hitPoints = AddToSpawn(changed.hitPoints, ComputeChange(original.hitPoints, holder, percent));
  else if (param == PARAM_STRENGTH)
    changed.strength = AddToSpawn(changed.strength, ComputeChange(original.strength, holder, percent));
  return changed;
}

int32_t DskModifyMonstersModifier::FinishChange(int64_t change) const {
  // The absolute change is added before the range is applied, so the range has the last word. With
  // the default range starting at 1, a computed change of 0 still becomes 1.
  const int64_t held = Hold(change + absoluteChange, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
  const int32_t c = static_cast<int32_t>(held);
  if (c < changeRange_.x) return changeRange_.x;
  return std::min(c, changeRange_.y);
}

int32_t DskModifyMonstersModifier::ComputeChange(int32_t baseValue, DskCharacterInstanceBase*, int32_t percent) {
  // Rounds down, so a base of 25 at 10 percent gives 2.5 and thus 2, and a negative percent moves
  // away from zero: -2.5 becomes -3. Working in float avoids an overflowing integer product but is
  // inexact for large values.
  const float x = std::floor(static_cast<float>(baseValue) / 100.0f * static_cast<float>(percent));
  return FinishChange(ToInt64(x));
}
