/*
 * Keeps an event's time as a fraction of the animation's length, through length changes and
 * saving.
 */
#include "engine/anim/time_event_component.h"

#include <algorithm>

#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

VYR_CLASS(TimeEventComponent, AnimComponent)

void TimeEventComponent::RegisterProperties(CppClass* cls) {
  AddMemberField(cls, "Event time", &TimeEventComponent::event_time);
}

void TimeEventComponent::RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) {
  if (!visited.insert(this).second) return;
  // An event at 0.5 of length 2 moves to 0.25 at length 4. At length 0.5 it would land on 2, so it
  // is held at 1.
  event_time = std::min(event_time * oldLength / newLength, 1.0f);
}

bool TimeEventComponent::Serialize(ObjectSerializator* s) {
  return AnimComponent::Serialize(s) && FxRecord::ExactVersion(s, kVersion) && FxRecord::F32(s, event_time);
}

}  // namespace Vyr
