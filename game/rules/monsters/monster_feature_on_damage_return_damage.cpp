/*
 * Turns the damage a monster has just taken into the value of its counter-attack. GetValue picks
 * the input by mode, multiplies and floors it, adds the extra scaled by floor, and narrows the sum
 * to 16 bits; the inherited class decides when to answer and queues the action. Loaded and edited
 * settings both pass through the same setters, so the multiplier and the extra are not negative by
 * the time GetValue reads them.
 */
#include "game/rules/monsters/monster_feature_on_damage_return_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

namespace {
int32_t BoardFloor(EmwDungeonBase* scene) {
  // A scene that is not a DskDungeon counts as floor 0.
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  return arena ? arena->GetFloorIndex() : 0;
}
}  // namespace

VYR_CLASS(DskMonsterFeatureOnDamage_ReturnDamage, DskMonsterFeatureOnDamage_PerformAction)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDamage_ReturnDamage)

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

bool DskMonsterFeatureOnDamage_ReturnDamage::Serialize(Vyr::ObjectSerializator* s) {
  // Locals carry the private values both ways: they are written out as they stand, or filled by a
  // read and then handed to the setters. A failed read returns before either setter runs.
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
  // Summed in 64 bits, so two large int32_t losses cannot overflow.
  int64_t input = 0;
  switch (inputMode) {
    case INPUT_HP: input = hpLost; break;
    case INPUT_BLOCK: input = blockAbsorbed; break;
    // An unknown mode byte behaves like INPUT_TOTAL.
    default: input = int64_t(hpLost) + blockAbsorbed; break;
  }
  // With 5 hp lost, 2 blocked, total mode and multiplier 1.5, 7 x 1.5 = 10.5 floors to 10; a
  // scaled extra of 1 makes 11.
  const double scaled = std::floor(static_cast<double>(input) * static_cast<double>(GetInputMultiplier()));
  // Clamped before the cast, because converting an out-of-range double to an integer is undefined.
  const int64_t value = static_cast<int64_t>(std::clamp(scaled, -2147483648.0, 2147483647.0)) +
                        GetScaledExtra(scene, monster);
  // The low 16 bits are read as signed, so 32767 stays as it is while 32768 comes out as -32768.
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}
