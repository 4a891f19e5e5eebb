/*
 * Forwards updates and rendering to one list of child objects, registered as the object's only
 * group, and fills the screen behind them when the background has any alpha.
 */
#include "engine/app/simple_group_object.h"

#include "engine/app/app_hooks.h"
#include "engine/core/property.h"

namespace Vyr {

SimpleGroupObject::SimpleGroupObject(std::string name) : AppObject(std::move(name)) {
  SetGroupCount(1);
  SetGroup(0, &objects_);
}

// The group points at the objects_ member, which is destroyed before the base destructor runs, so
// it is removed here first.
SimpleGroupObject::~SimpleGroupObject() { RemoveAllGroups(true); }

int SimpleGroupObject::Update(VyrTime elapsed) { return objects_.Update(elapsed); }

int SimpleGroupObject::Render(VyrTime elapsed) {
  if (background.a() != 0) GetAppRenderer().FillScreen(true, 0, background.argb);
  return objects_.Render(elapsed);
}

bool SimpleGroupObject::Serialize(ObjectSerializator* serializator) {
  uint8_t version = kVersion;
  if (!serializator->SerializeBytes(&version, 1)) return false;
  // On loading, the stored byte has replaced the local one, so another version is refused before
  // the colour is read.
  if (serializator->IsLoading() && version != kVersion) return false;
  AppObject::Serialize(serializator);
  return serializator->Serialize32(&background.argb, 1);
}

void SimpleGroupObject::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Objects", 0, AppObject::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<SimpleGroupObject, Color>(
      "Background", 0, [](SimpleGroupObject& o) { return o.background; },
      [](SimpleGroupObject& o, const Color& c) { o.background = c; }));
}

VYR_CLASS(SimpleGroupObject, AppObject, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(SimpleGroupObject)

}  // namespace Vyr
