/*
 * Carries one parameter change from the stream into the hero. Serialize accepts older layouts by
 * version, and ExecuteLogic adds the amount to the current value and lengthens the maps when an
 * endless run gets far enough.
 */
#include "game/rules/run/char_param_event.h"

#include <algorithm>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "game/rules/run/character_instance_multi_remote.h"

using namespace DskRunEventsShared;

VYR_IMPLEMENT_CLASS(DskCharParamEvent, "DskCharParamEvent", nullptr, &Vyr::UnnamedFactoryOf<DskCharParamEvent>, nullptr,
                    nullptr, VYR_BASE(DskCharParamEvent, DskRunEvent))

std::string DskCharParamEvent::ToString(DskCharacterInstanceBase*) {
  return std::string("CHAR_PARAM (") + DskCharParamName(param) + ", " + std::to_string(change) +
         (starting ? ", starting" : "") + ")";
}

bool DskCharParamEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version) || !Byte(s, param)) return false;
  // Before version 4 the change took 16 bits. The cast restores its sign, so 0xFFFB becomes -5.
  // Saving takes the 32-bit branch whatever the version.
  if (s->IsLoading() && version < 4) {
    uint16_t raw = 0;
    if (!U16(s, raw)) return false;
    change = static_cast<int16_t>(raw);
  } else if (!I32(s, change)) {
    return false;
  }
  if (!Bool(s, shown)) return false;
  if (version >= 1 && !Bool(s, starting)) return false;
  // Five parameters; an index past them is refused rather than written outside them.
  if (s->IsLoading() && param > kMaxParam) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCharParamEvent::Serialize -> Hero parameter index %d is out of range",
             int(param));
    return false;
  }
  return true;
}

void DskCharParamEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  if (!hero || param > kMaxParam) return;
  // Adding as unsigned wraps on overflow, where a signed sum would be undefined.
  int32_t value = static_cast<int32_t>(uint32_t(hero->GetCharParam(param)) + uint32_t(change));
  hero->SetCharParam(param, value);
  if (param == CP_FLOOR && hero->gameVariant == GAME_VARIANT_ENDLESS && value >= 9 &&
      !Vyr::Cast<DskCharacterInstanceMultiRemote>(hero)) {
    // The maps reach four past the new floor, so floor 9 asks for 13. The 64-bit sum keeps a huge
    // floor from overflowing before the cap.
    int32_t count = static_cast<int32_t>(std::min<int64_t>(int64_t(value) + 4, INT32_MAX));
    hero->GetRunMap().ExtendTo(hero, count);
    hero->GetAdventureMap(0).ExtendLegacyTo(hero, count);
    hero->GetAdventureMap(1).ExtendLegacyTo(hero, count);
  }
}
