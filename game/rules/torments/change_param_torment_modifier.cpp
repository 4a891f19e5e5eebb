/*
 * Applies a torment's effective parameter to one hero parameter when the torment is picked up, by
 * pushing run events rather than writing to the hero directly. Maximum HP takes a separate path,
 * where the amount is subtracted and current HP may have to follow.
 */
#include "game/rules/torments/change_param_torment_modifier.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/torments/pickup_torment_modifiers.h"

using namespace DskPickupTormentModifiersShared;

namespace {
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

VYR_CLASS(DskChangeParamTormentModifier, DskTormentModifier, IDskOnTormentPickup)
VYR_BUILDABLE_FROM_STREAMS(DskChangeParamTormentModifier)

void DskChangeParamTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Param", &DskChangeParamTormentModifier::param);
}

DskChangeParamTormentModifier::DskChangeParamTormentModifier(std::string name) : DskTormentModifier(std::move(name)) {}

DskChangeParamTormentModifier::~DskChangeParamTormentModifier() = default;

bool DskChangeParamTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return DskTormentModifier::Serialize(s) && SerializeVersion(s, kVersion) && DskRecord::SerializeByte(s, param);
}

void DskChangeParamTormentModifier::OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  if (!torment || !hero) return;
  // Serialize does no range check of its own on the byte, so an unknown parameter is caught here,
  // before it is used.
  if (param > DskCharParamEvent::kMaxParam) {
    return Vyr::Fail<void>("DskChangeParamTormentModifier::OnTormentPickup (%s) -> hero parameter %d does not exist",
                           GetName().c_str(), int(param));
  }
  const int64_t amount = torment->GetEffectiveParam();
  if (param != CP_MAX_HP) {
    hero->PushRunEvent(new DskCharParamEvent(param, Clamp32(amount), true, false));
    return;
  }
  const int64_t maxHp = hero->GetCharParam(CP_MAX_HP);
  // Both operands are negative for a usual loss, so the larger one is the smaller loss. With 50
  // maximum HP, an amount of 10 gives -10, while 60 is held to -49 and leaves 1.
  const int64_t change = std::max<int64_t>(1 - maxHp, -amount);
  const int64_t newMax = maxHp + change;
  const int64_t currentHp = hero->GetCharParam(CP_CURRENT_HP);
  // With 45 current HP and a new maximum of 40 this pushes -5. It goes ahead of the maximum's
  // event so that current HP is not above the maximum once that one applies.
  if (currentHp > newMax) hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, Clamp32(newMax - currentHp), true, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, Clamp32(change), true, false));
}
