/*
 * Defines the location records and the instances a run makes from them. A DskLocationClass holds
 * its DskLocationAction members in a group; constructing a DskLocationClassInstance walks that
 * group and makes one action instance per member, each with its own copy of the cost. Prices can
 * therefore change per instance without touching the shared record. The records are read and
 * written by Serialize under an exact version check, and their fields are also registered as named
 * properties.
 */
#include "game/artifacts/locations.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/content/content_record.h"
#include "game/content/manager_helper.h"
#include "game/monsters/record_helpers.h"
#include "game/run/character_instance.h"

namespace {

void RegisterActionProperties(Vyr::CppClass* cls) {
  using A = DskLocationAction;
  Vyr::AddMemberField(cls, "Cost", &A::cost);
  Vyr::AddMemberField(cls, "Utf id", &A::utfId);
  Vyr::AddMemberField(cls, "Action type", &A::actionTypeName);
}

void RegisterLocationProperties(Vyr::CppClass* cls) {
  using L = DskLocationClass;
  // The index given here must be the slot the DskLocationClass constructor fills with SetGroup,
  // since the property reaches the actions through it.
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", L::ACTIONS, DskLocationAction::StaticClass()));
  Vyr::AddMemberField(cls, "Back sprite enabled", &L::backSpriteEnabled);
  Vyr::AddMemberField(cls, "Back sprite disabled", &L::backSpriteDisabled);
  Vyr::AddMemberField(cls, "Class", &L::className);
  Vyr::AddMemberField(cls, "Icon Sprite ID", &L::iconSpriteId);
  Vyr::AddMemberField(cls, "Disabled Miniature Sprite ID", &L::disabledMiniatureSpriteId);
  Vyr::AddMemberField(cls, "Miniature Sprite ID", &L::miniatureSpriteId);
  Vyr::AddMemberField(cls, "Utf prefix", &L::utfPrefix);
}

void RegisterManagerProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Locations", 0, DskLocationClass::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskLocationAction, "DskLocationAction", &Vyr::NamedFactoryOf<DskLocationAction>,
                    &Vyr::DefaultFactoryOf<DskLocationAction>, nullptr, &RegisterActionProperties,
                    VYR_BASE(DskLocationAction, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(DskLocationAction)

VYR_IMPLEMENT_CLASS(DskLocationClass, "DskLocationClass", &Vyr::NamedFactoryOf<DskLocationClass>,
                    &Vyr::DefaultFactoryOf<DskLocationClass>, nullptr, &RegisterLocationProperties,
                    VYR_BASE(DskLocationClass, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(DskLocationClass)

VYR_IMPLEMENT_CLASS(DskLocationManager, "DskLocationManager", &Vyr::NamedFactoryOf<DskLocationManager>,
                    &Vyr::DefaultFactoryOf<DskLocationManager>, nullptr, &RegisterManagerProperties,
                    VYR_BASE(DskLocationManager, Vyr::Object))

DskLocationAction::DskLocationAction(std::string name) : Object(std::move(name)) {}
DskLocationAction::~DskLocationAction() = default;

bool DskLocationAction::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // The && chain fixes the field order of the record and stops at the first field that fails, so
  // reordering the terms changes the format.
  return DskRecord::SerializeI16(s, cost) && s->SerializeString(utfId) && s->SerializeString(actionTypeName);
}

DskLocationClass::DskLocationClass(std::string name) : DynGroupHelper(std::move(name)) {
  actions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The slot has to exist before SetGroup can fill it; a second group would need a larger count
  // here as well as an index of its own.
  SetGroupCount(1);
  SetGroup(ACTIONS, &actions_);
}

// The group is a member of this object, so it is detached in the destructor body, while actions_
// still exists and before the base class is destroyed.
DskLocationClass::~DskLocationClass() { RemoveAllGroups(true); }

bool DskLocationClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // Any version but kVersion is refused before a field is touched, so adding or moving a field
  // calls for a new version and for content written to match.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeU32(s, backSpriteEnabled) && DskRecord::SerializeU32(s, backSpriteDisabled) &&
         s->SerializeString(className) && DskRecord::SerializeU32(s, iconSpriteId) &&
         DskRecord::SerializeU32(s, disabledMiniatureSpriteId) && DskRecord::SerializeU32(s, miniatureSpriteId) &&
         s->SerializeString(utfPrefix);
}

DskLocationClass* DskLocationManager::FindByName(const std::string& name) {
  return DskFindByName<DskLocationClass>(Instance(), name.c_str());
}

namespace {
// Factory for the instance classes below, which have a default constructor and no name; that is
// also why their registration passes null for the named factory.
template <class T>
Vyr::RefObj* NewEmpty() {
  return new T;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskLocationActionInstance, "DskLocationActionInstance", nullptr,
                    &NewEmpty<DskLocationActionInstance>, nullptr, nullptr,
                    VYR_BASE(DskLocationActionInstance, Vyr::RefObj))
VYR_IMPLEMENT_CLASS(DskLocationClassInstance, "DskLocationClassInstance", nullptr,
                    &NewEmpty<DskLocationClassInstance>, nullptr, nullptr,
                    VYR_BASE(DskLocationClassInstance, Vyr::RefObj))

DskLocationActionInstance::DskLocationActionInstance() = default;
// The cost is copied once, so a later change to the record does not reach an instance that already
// exists. A null action gives a price of 0.
DskLocationActionInstance::DskLocationActionInstance(DskLocationAction* locationAction, bool singlePlayerHero)
    : action(locationAction), price(locationAction ? locationAction->cost : 0), singlePlayer(singlePlayerHero ? 1 : 0) {}
DskLocationActionInstance::~DskLocationActionInstance() = default;

// Free wins over any surcharge: price 50 with extraPrice 25 gives 75, but 0 once free is set. The
// sum is narrowed to int16_t, so it has to stay within 32767.
int16_t DskLocationActionInstance::GetCurrentPrice() const {
  return free ? int16_t{0} : static_cast<int16_t>(price + extraPrice);
}

DskLocationClassInstance::DskLocationClassInstance() = default;
DskLocationClassInstance::DskLocationClassInstance(DskLocationClass* location, DskCharacterInstanceBase* locationOwner,
                                                   bool singlePlayerHero)
    : locationClass(location), owner(locationOwner), singlePlayer(singlePlayerHero ? 1 : 0) {
  // Without a location the instance keeps its owner and player flag but has no actions.
  if (!location) return;
  // Instances follow the group's order, which the option buttons rely on for their indexes.
  for (DskLocationAction* action : location->Actions().Members())
    actions.emplace_back(new DskLocationActionInstance(action, singlePlayerHero));
}
DskLocationClassInstance::~DskLocationClassInstance() = default;
