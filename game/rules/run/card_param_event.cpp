/*
 * Changes one numbered value of a card the hero holds, and stores that change. Serialize refuses
 * an index past the last value, and ExecuteLogic checks it again before using it on the card's
 * array. The card is found by instance id each time, so the event holds no pointer to it.
 */
#include "game/rules/run/card_param_event.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"

using namespace DskRunEventsShared;

namespace {
const char* CardParamName(uint8_t param) {
  static const char* const kNames[] = {"Damage",         "Block",           "Card Draw",       "Cost",       "Magic Number 1",
                                       "Magic Number 2", "Cached Number 1", "Cached Number 2", "Instance Id"};
  // The check must match the table: nine names, indices 0 to 8.
  return param <= DskCardParamEvent::kMaxParam ? kNames[param] : "Unknown";
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCardParamEvent, "DskCardParamEvent", nullptr, &Vyr::UnnamedFactoryOf<DskCardParamEvent>, nullptr,
                    nullptr, VYR_BASE(DskCardParamEvent, DskRunEvent))

std::string DskCardParamEvent::ToString(DskCharacterInstanceBase* hero) {
  // The card is looked up as the hero stands now, so one that has since gone shows as not found.
  DskCardInstance* card = hero ? hero->FindCard(instanceId) : nullptr;
  return "CARD_PARAM (" + std::to_string(instanceId) + ", " + (card ? card->GetName() : "[Instance not found!]") +
         ", " + CardParamName(param) + ", " + std::to_string(change) + ")";
}

bool DskCardParamEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  // The signed change travels as its 16-bit pattern: -2 is written as 65534 and turns back into -2
  // below.
  uint16_t raw = static_cast<uint16_t>(change);
  if (!DskRunEvent::Serialize(s, version) || !U16(s, instanceId) || !U16(s, raw) || !Byte(s, param)) return false;
  change = static_cast<int16_t>(raw);
  // A card has nine values; an index past them is refused rather than written outside them.
  if (s->IsLoading() && param > kMaxParam) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCardParamEvent::Serialize -> Card parameter index %d is out of range",
             int(param));
    return false;
  }
  return true;
}

void DskCardParamEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  // Events built in code do not pass through Serialize, so the index is checked here too.
  if (!hero || param > kMaxParam) return;
  DskCardInstance* card = hero->FindCard(instanceId);
  if (!card) {
    return Vyr::Fail<void>("DskCardParamEvent::ExecuteLogic -> Trying to change param of non-existent card (id: %d)",
                           int(instanceId));
  }
  // A reference, so the assignment below changes the card itself.
  int16_t& value = card->Params().values[param];
  int16_t sum = static_cast<int16_t>(value + change);
  // Index 3, the cost, stops at zero: 1 changed by -2 gives 0, while another value would become
  // -1.
  value = (param == 3 && sum <= 0) ? int16_t(0) : sum;
}
