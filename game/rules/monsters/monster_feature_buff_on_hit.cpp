/*
 * Turns the HP a hero lost into buffs on the monster that struck. Execute goes through the
 * monster's class features, has each buff-on-hit feature work out its own amount with GetAmount,
 * and pushes one controller per feature onto the monster. The settings come from the registered
 * properties or from the stream, and both ways of setting the range go through SetValueRange.
 */
#include "game/rules/monsters/monster_feature_buff_on_hit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskMonsterFeatureBuffOnHit, DskMonsterFeatureBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureBuffOnHit)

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

void DskMonsterFeatureBuffOnHit::SetValueRange(Vyr::Point2D<int16_t> range) {
  range_ = range;
  // Keeps x <= y, which GetAmount relies on when it clamps: a range of (5, 3) is kept as (5, 5).
  if (range_.y < range_.x) range_.y = range_.x;
}

bool DskMonsterFeatureBuffOnHit::Serialize(Vyr::ObjectSerializator* s) {
  // Works on a local copy so that a range read from the stream also passes through SetValueRange,
  // and range_ is set only once every field has gone through.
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
  // Rounds down, also below zero: 7 HP lost at 0.5 gives 3.5, so 3, and an extra of 2 makes the
  // amount 5.
  const double product = std::floor(static_cast<double>(hpLost) * static_cast<double>(inputMultiplier));
  // The clamp comes before the cast because converting a double outside the integer's range is
  // undefined, and the 64-bit sum leaves room for extra to be added without overflow.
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
    // These two types get a duration of 0, the others kDurationMs.
    const bool strength = buff->type == DskMonsterBuffs::GROW || buff->type == DskMonsterBuffs::REGENERATE;
    Vyr::StrongRef<DskMonsterObjController> controller(DskMonsterBuffs::CreateController(
        buff->type, buff->GetAmount(hpLost), monster, buff->defaultEffect, strength ? 0 : kDurationMs));
    if (!controller) {
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterFeatureBuffOnHit::Execute -> failed to create controller (%s, %d)",
               cls->GetName().c_str(), buff->type);
      // One buff that can't be created doesn't stop the features after it.
      continue;
    }
    controller->sourceId = monster->id;
    // Read before the push, so the end time comes from the controllers already there and not from
    // this one.
    controller->startTime = monster->GetControllersEndTime();
    monster->PushController(controller.Get());
  }
}
