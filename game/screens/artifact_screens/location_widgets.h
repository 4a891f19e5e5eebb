#pragma once
// What the location screen's columns and option buttons share: the event of an option's choice and
// the lookup and insertion of their children.
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "game/rules/run/location_action_type.h"

// A column's option was activated: {tag, the option index, the column as the sender}.
extern const char DskLocationEventOptionChosen;

namespace DskLocationWidgetsShared {

template <class T>
T* FindChild(Vyr::Object* owner, const char* name) {
  return owner ? Vyr::Cast<T>(owner->FindObject(name, T::StaticClass())) : nullptr;
}
void InsertChild(Vyr::Object* parent, Vyr::Object* child);

}  // namespace DskLocationWidgetsShared
