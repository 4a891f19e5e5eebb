/*
 * Defines a location as a data record: a group of DskLocationAction members beside its sprite ids,
 * class name and text prefix. The constructor ties the action group to the object, and Serialize
 * passes the members first, then a version and the fields in a fixed order.
 */
#include "game/rules/run/location_class.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskLocationClass, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskLocationClass)

void DskLocationClass::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskLocationClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", L::ACTIONS, DskLocationAction::StaticClass()));
  Vyr::AddMemberField(cls, "Back sprite enabled", &L::backSpriteEnabled);
  Vyr::AddMemberField(cls, "Back sprite disabled", &L::backSpriteDisabled);
  Vyr::AddMemberField(cls, "Class", &L::className);
  Vyr::AddMemberField(cls, "Icon Sprite ID", &L::iconSpriteId);
  Vyr::AddMemberField(cls, "Disabled Miniature Sprite ID", &L::disabledMiniatureSpriteId);
  Vyr::AddMemberField(cls, "Miniature Sprite ID", &L::miniatureSpriteId);
  Vyr::AddMemberField(cls, "Utf prefix", &L::utfPrefix);
}

DskLocationClass::DskLocationClass(std::string name) : DynGroupHelper(std::move(name)) {
  // The count comes before SetGroup so that the ACTIONS slot exists when the group is put into it.
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// The groups are released here because actions_ is a member and is destroyed before the base class
// destructor runs, which must not find it still attached.
DskLocationClass::~DskLocationClass() { RemoveAllGroups(true); }

bool DskLocationClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // This order is the stream layout, so moving, adding or removing a field makes existing data
  // unreadable unless kVersion changes too. The chain stops at the first failure, leaving the
  // fields read before it already set.
  return DskRecord::SerializeU32(s, backSpriteEnabled) && DskRecord::SerializeU32(s, backSpriteDisabled) &&
         s->SerializeString(className) && DskRecord::SerializeU32(s, iconSpriteId) &&
         DskRecord::SerializeU32(s, disabledMiniatureSpriteId) && DskRecord::SerializeU32(s, miniatureSpriteId) &&
         s->SerializeString(utfPrefix);
}
