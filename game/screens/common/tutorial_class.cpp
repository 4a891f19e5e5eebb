/*
 * Registers a tutorial record with the engine's class system, exposes its values as named
 * properties and passes them through a versioned stream.
 */
#include "game/screens/common/tutorial_class.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskTutorialClass, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskTutorialClass)

void DskTutorialClass::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskTutorialClass;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Content path", 0, [](T& t) { return t.contentPath; }, [](T& t, const std::string& v) { t.contentPath = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Follow up", 0, [](T& t) { return t.followUp; }, [](T& t, const std::string& v) { t.followUp = v; }));
  // Its text form is a number: above 0 is on.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Skippable", 0, [](T& t) { return t.skippable ? 1 : 0; }, [](T& t, const int32_t& v) { t.skippable = v > 0; }));
}

DskTutorialClass::DskTutorialClass(std::string name) : Object(std::move(name)) {}

// The version goes first, and anything but 1 is refused before a field is touched. The fields
// follow in a fixed order, skippable, contentPath, followUp, and the chain stops at the first
// failure. Reordering or adding a field changes the stream layout, so it needs a new kVersion.
bool DskTutorialClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeBool(s, skippable) && s->SerializeString(contentPath) && s->SerializeString(followUp);
}
