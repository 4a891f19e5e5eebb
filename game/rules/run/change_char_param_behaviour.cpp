/*
 * Turns a parameter index, an amount and a starting flag into one run event when the artifact is
 * picked up. The behaviour does not touch the hero's parameters itself: OnPickup pushes a
 * DskCharParamEvent, whose ExecuteLogic makes the change.
 */
#include "game/rules/run/change_char_param_behaviour.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/char_param_event.h"

VYR_CLASS(DskChangeCharParamBehaviour, DskArtifactOnPickupBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamBehaviour)

void DskChangeCharParamBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskChangeCharParamBehaviour;
  Vyr::AddMemberField(cls, "Param", &T::param);
  // The property is 32 bits wide but the field and the record hold 16, so an edited value has to
  // lie within -32768 to 32767 to be kept as entered.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  Vyr::AddMemberField(cls, "Is starting", &T::isStarting);
}

DskChangeCharParamBehaviour::DskChangeCharParamBehaviour(std::string name)
    : DskArtifactOnPickupBehaviour(std::move(name)) {}

DskChangeCharParamBehaviour::~DskChangeCharParamBehaviour() = default;

bool DskChangeCharParamBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactOnPickupBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeByte(s, param) || !DskRecord::SerializeI16(s, change)) return false;
  // A version 1 record ends after the change, so reading a flag here would consume bytes that
  // belong to whatever follows.
  if (version < 2) {
    isStarting = false;
    return true;
  }
  return DskRecord::SerializeBool(s, isStarting);
}

void DskChangeCharParamBehaviour::OnPickup(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  if (param > DskCharParamEvent::kMaxParam) {
    return Vyr::Fail<void>("DskChangeCharParamBehaviour::OnPickup (%s) -> hero parameter %d does not exist",
                           GetName().c_str(), int(param));
  }
  hero->PushRunEvent(new DskCharParamEvent(param, change, true, isStarting));
}
