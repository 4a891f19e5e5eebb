#include "game/rules/torments/pickup_torment_modifiers.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/run_events.h"

namespace {

// Both versions hold the same fields.
bool SerializeVersion(Vyr::ObjectSerializator* s, uint8_t current) {
  uint8_t version = current;
  return DskRecord::SerializeVersion(s, current, version) && version <= current;
}

int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void DskChangeParamTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Param", &DskChangeParamTormentModifier::param);
}

VYR_CLASS(DskChangeParamTormentModifier, DskTormentModifier, IDskOnTormentPickup)
VYR_BUILDABLE_FROM_STREAMS(DskChangeParamTormentModifier)

VYR_CLASS(DskGiveStatusTormentModifier, DskTormentModifier, IDskOnTormentPickup)
VYR_BUILDABLE_FROM_STREAMS(DskGiveStatusTormentModifier)

DskChangeParamTormentModifier::DskChangeParamTormentModifier(std::string name) : DskTormentModifier(std::move(name)) {}

DskChangeParamTormentModifier::~DskChangeParamTormentModifier() = default;

bool DskChangeParamTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return DskTormentModifier::Serialize(s) && SerializeVersion(s, kVersion) && DskRecord::SerializeByte(s, param);
}

void DskChangeParamTormentModifier::OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  if (!torment || !hero) return;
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
  const int64_t change = std::max<int64_t>(1 - maxHp, -amount);
  const int64_t newMax = maxHp + change;
  const int64_t currentHp = hero->GetCharParam(CP_CURRENT_HP);
  if (currentHp > newMax) hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, Clamp32(newMax - currentHp), true, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, Clamp32(change), true, false));
}

DskGiveStatusTormentModifier::DskGiveStatusTormentModifier(std::string name) : DskTormentModifier(std::move(name)) {}

DskGiveStatusTormentModifier::~DskGiveStatusTormentModifier() = default;

bool DskGiveStatusTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  return DskTormentModifier::Serialize(s) && SerializeVersion(s, kVersion) && SerializeFilter(s);
}

void DskGiveStatusTormentModifier::OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) {
  if (!torment || !hero) return;
  const int32_t count = torment->GetEffectiveParam();
  std::vector<DskCardClass*> cards = DskGainedCards::DrawFiltered(*this, hero, nullptr, count).cards;
  // Too few distinct cards: the drawn ones repeat until there are as many as asked for.
  const size_t drawn = cards.size();
  if (drawn > 0)
    while (static_cast<int64_t>(cards.size()) < count) cards.push_back(cards[Vyr::SharedRandomEngine().Next() % drawn]);
  DskGainedCards::AddToDeck(hero, cards, false);
}
